/*
 * Cuts fixed lines out of each tool's output, split at line feeds, and turns their tails into
 * numbers. The index checks come before any piece is read, so short output gives nothing instead
 * of a read past the end.
 */
#include "tool_reports.h"

#include "text.h"

std::optional<BandwidthReading> ReadBandwidthReport(std::string_view report) {
  const auto pieces = fw::SplitViews(report, "\n");
  if (pieces.UBound() <= 15) return std::nullopt;
  BandwidthReading r;
  r.hostText = fw::Right(pieces(12), 7);
  r.devText = fw::Right(pieces(16), 7);
  // Example: a tail of "6400.00" gives 6400 / 1000 = 6.4 GB/s.
  r.hostGBs = fw::Val(r.hostText) / 1000.0;
  r.devGBs = fw::Val(r.devText) / 1000.0;
  return r;
}

std::optional<ShmooReading> ReadShmooReport(std::string_view report) {
  const auto pieces = fw::SplitViews(report, "\n");
  if (pieces.UBound() < 91) return std::nullopt;
  ShmooReading r;
  r.text = fw::Right(pieces(91), 8);
  r.gbs = fw::Val(r.text) / 1000.0;
  return r;
}

AnimationReading ReadAnimationReport(std::string_view report) {
  AnimationReading r;
  r.failed = fw::InStrB(0, report, "Failed to initialize CL") > 0;
  if (!r.failed) r.fpsText = fw::Replace(fw::Right(report, 15), "fps", "");
  return r;
}
