// Sound effects and music of the content generator.
#pragma once

void MakeSounds();
void MakeMusic();
bool AudioFailed();  // a file could not be written or encoded
