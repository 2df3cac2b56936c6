#pragma once
// The OpenCL C source of the animation: one work-item per pixel, `samples` x `samples` points per pixel
// averaged (supersampling), smooth escape-time colouring. Single precision only, so that devices without
// double support run it too.
namespace sollmark {

inline constexpr const char* kMandelbrotSource = R"CLC(
__kernel void render(__global uchar4* frame, int width, int height, int samples,
                     float centreX, float centreY, float viewHeight, int maxIterations) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const float pixel = viewHeight / (float)height;
  float3 sum = (float3)(0.0f, 0.0f, 0.0f);
  for (int sy = 0; sy < samples; ++sy) {
    for (int sx = 0; sx < samples; ++sx) {
      const float cx = centreX + ((float)x + ((float)sx + 0.5f) / (float)samples - 0.5f * (float)width) * pixel;
      const float cy = centreY + ((float)y + ((float)sy + 0.5f) / (float)samples - 0.5f * (float)height) * pixel;
      // Points of the main cardioid and of the period-2 bulb never escape: no need to iterate them.
      const float q = (cx - 0.25f) * (cx - 0.25f) + cy * cy;
      if (q * (q + (cx - 0.25f)) <= 0.25f * cy * cy || (cx + 1.0f) * (cx + 1.0f) + cy * cy <= 0.0625f) continue;
      float zx = 0.0f;
      float zy = 0.0f;
      int i = 0;
      while (i < maxIterations && zx * zx + zy * zy < 256.0f) {
        const float t = zx * zx - zy * zy + cx;
        zy = 2.0f * zx * zy + cy;
        zx = t;
        ++i;
      }
      if (i < maxIterations) {
        const float smooth = (float)i + 1.0f - log2(log(sqrt(zx * zx + zy * zy)));
        const float v = 0.04f * smooth;
        sum += 0.5f + 0.5f * cos(6.2831853f * (v + (float3)(0.0f, 0.33f, 0.67f)));
      }
    }
  }
  sum /= (float)(samples * samples);
  frame[y * width + x] = (uchar4)(convert_uchar_sat(sum.x * 255.0f), convert_uchar_sat(sum.y * 255.0f),
                                  convert_uchar_sat(sum.z * 255.0f), (uchar)255);
}
)CLC";

}  // namespace sollmark
