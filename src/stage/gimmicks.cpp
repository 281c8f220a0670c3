// Stage gimmicks: the hazards of the later stages. None is ever spawned
// yet; the images the loaders set live with the loaders.
#include "stage/stage.h"

GimmickObject GimmickObjects[GimmickCapacity];

void DrawGimmicks() {}
