// Our own drawing of pictures onto the software screen: any triangle or
// convex quad of a picture, scaled, rotated or mirrored, clipped at the
// screen's edge as it is drawn, blended as SDL blends to within a step of
// rounding. Plain 32-bit pixels, no SDL; only src/platform/ includes it.
#pragma once

#include <cstdint>

namespace backend {

// 0xAARRGGBB pixels, or 0x--RRGGBB where the alpha is not used.
struct PixelBuffer {
  uint32_t* pixels;
  int width, height;
  int stride;  // pixels from one row to the next
};

enum class PixelBlend { Copy, Over, Add };

struct PixelPaint {
  PixelBlend blend;
  bool sourceAlpha;  // false: every picture pixel counts as opaque
  uint8_t r, g, b;   // colour modulation
  uint8_t alpha;     // alpha modulation
  bool smooth;       // bilinear sampling of an upright picture; otherwise the nearest pixel
};

struct PixelPoint {
  float x, y;
};

// The picture's pixels [left, right) x [top, bottom) as the area sampled;
// nothing outside it is ever read, so cells of one sheet never bleed.
struct PixelArea {
  int left, top, right, bottom;
};

// Fills the convex polygon of `count` (3 or 4) corners with the picture,
// corner i showing picture point uv[i]; the mapping is the affine one of
// the first three corners, so a quad must be a parallelogram. A pixel is
// drawn when its centre lies inside (left and top edges included), so
// polygons sharing an edge never draw a pixel twice.
void FillPolygon(const PixelBuffer& target, const PixelBuffer& picture, const PixelArea& area,
                 const PixelPoint* corners, const PixelPoint* uv, int count,
                 const PixelPaint& paint);

// Large fills share their rows with a helper thread on the second core, the
// picture the same; off, every fill is drawn on the calling thread alone.
void SetSharedFills(bool on);

}  // namespace backend
