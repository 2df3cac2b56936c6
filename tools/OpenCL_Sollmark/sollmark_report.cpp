/*
 * Builds each piece of the tool's text: the header, one line per animation second, the closing
 * best-rate line and the two failure lines. Every frame rate goes through FpsField, so the tail
 * always has the same width.
 */
#include "sollmark_report.h"

#include <cmath>
#include <cstdio>

#include "fixed_field.h"

namespace sollmark {

std::string WriteHeader(const std::string& deviceName, const FrameSize& size, int samplesPerAxis) {
  std::string text = "OpenCL_Sollmark: Mandelbrot zoom rendered with OpenCL into off-screen frames\n";
  text += "Device:         " + tools::OneLine(deviceName) + "\n";
  text += "Frame:          " + std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels\n";
  text += "Anti-aliasing:  ";
  if (samplesPerAxis > 1) {
    text += std::to_string(samplesPerAxis) + " x " + std::to_string(samplesPerAxis) + " supersampling (" +
            std::to_string(samplesPerAxis * samplesPerAxis) + " samples per pixel)\n";
  } else {
    text += "off\n";
  }
  return text;
}

std::string FpsField(double fps) {
  // The negated test also catches NaN, which fails every comparison, so NaN and negatives both
  // read 0.0.
  if (!(fps >= 0.0)) fps = 0.0;
  const double largest = 9999999999.9;  // kFpsWidth characters with one decimal
  // Clamping keeps the figure within kFpsWidth, so the tail stays exactly kTailWidth; for example,
  // 1e12 prints as 9999999999.9, which is twelve characters.
  if (fps > largest) fps = largest;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.1f", kFpsWidth, fps);  // C locale: the tool never sets one
  return buffer;
}

std::string WriteSecond(int second, int frames, double fps) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "  second %d: %4d frames", second, frames);
  std::string line(buffer);
  line += FpsField(fps) + " fps\n";
  return line;
}

// There is no blank before "fps" and no line feed after it: the twelve-character field plus "fps"
// fills the fifteen-character tail exactly.
std::string WriteBest(double fps) { return "Best frame rate:" + FpsField(fps) + "fps"; }

std::string WriteInitFailure(const std::string& reason) {
  return std::string(kInitFailure) + ": " + tools::OneLine(reason) + "\n";
}

std::string WriteRenderFailure(const std::string& reason) {
  return "OpenCL_Sollmark: rendering failed: " + tools::OneLine(reason) + "\n";
}

}  // namespace sollmark
