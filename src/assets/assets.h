// Every picture, sound slot and font, loaded once in the load scene.
#pragma once

#include <cstdint>

extern int32_t LogoImage;
extern int32_t TitleBackImage;
extern int32_t GameOverImage;
extern int32_t CurtainImage;        // the area-clear curtain
extern int32_t ClearCaptionImage;   // the area-clear caption
extern int32_t SoundHandles[40];

void LoadAllAssets();
