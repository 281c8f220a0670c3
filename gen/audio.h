// Sound effects and music of the content generator.
#pragma once

void MakeSounds();
void MakeMusic();
bool SoundsFailed();
bool AudioFailed();  // a sound or track could not be written or encoded
