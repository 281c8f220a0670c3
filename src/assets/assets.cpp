#include "assets/assets.h"

int32_t LogoImage;
int32_t TitleBackImage;
int32_t GameOverImage;
int32_t CurtainImage;
int32_t ClearCaptionImage;
int32_t SoundHandles[40];

void LoadAllAssets() {}
