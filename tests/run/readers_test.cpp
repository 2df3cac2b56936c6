// The readers of the tools' output and the writers of the run's texts, on captured reports and on
// hostile output.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "run/device_scan.h"
#include "run/run_texts.h"
#include "run/tool_reports.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

// EXPECT rather than ASSERT: a missing fixture is reported under its name, yet the test goes on
// with whatever ReadFile returns.
std::string Fixture(const std::string& name) {
  const std::string path = std::string(RUN_FIXTURES) + "/" + name;
  EXPECT_EQ(access(path.c_str(), R_OK), 0) << name;
  return test_support::ReadFile(path);
}

// A device block as devscout writes it, at least eight lines from the header to the Clock line.
std::string Block(int d, const std::string& name, const std::string& clock) {
  // Eight lines follow the header up to Clock, then a Global Memory line, so a report built from
  // these blocks meets the scanner's line count with one to spare.
  return "[Device " + std::to_string(d) + "]\n\tName: \t\t\t" + name + "\n\tVendor: \t\tV\n\tType: \t\t\tGPU \n" +
         "\tDevice Version: \tOpenCL 1.2 \n\tDriver Version: \t1.0\n\tCompute Units: \t\t4\n" +
         "\tWork Group Size: \t256\n\tClock: \t\t\t" + clock + " MHz\n\tGlobal Memory: \t\t512 MB\n";
}

TEST(DeviceScan, CapturedReports) {
  struct Case {
    std::string fixture;
    std::int64_t found;
    std::array<std::string, 3> names, clocks;
  } cases[] = {
      // Processor and graphics device in the plain section; the shared section's blocks are passed over.
      {"devscout_two_devices.txt",
       2,
       {"Intel Core i7", " \t\t\tAMD Radeon HD 870", ""},
       {"2400 MHz", "\t\t850 MHz", ""}},
      {"devscout_three_devices.txt",
       3,
       {"Intel Core i7", " \t\t\tATI Radeon HD 5770 Compute Engine", "\t\t\tGeForce GT 650M"},
       {"2400 MHz", "\t1200 MHz", "\t\t900 MHz"}},
      // One device in the plain section: device 1 is the shared section's second block (its numbering
      // starts at 0 again). A three-digit clock on device 0 begins with a tab.
      {"devscout_one_plain_two_shared.txt",
       2,
       {"Intel Core i7", " \t\t\tGeForce GT 650M", ""},
       {"\t850 MHz", "\t\t900 MHz", ""}},
      {"devscout_cpu_only.txt", 1, {"pthread-Intel(R) Xeon(R) CPU", "", ""}, {"2400 MHz", "", ""}},
      // Captured from devscout on PoCL: one processor, and the shared context could not be made.
      {"devscout_pocl_captured.txt", 1, {"pthread-skylake-avx512-AMD EPYC", "", ""}, {"2095 MHz", "", ""}},
  };
  for (const auto& c : cases) {
    const DeviceScan s = ScanDevices(Fixture(c.fixture));
    EXPECT_EQ(s.found, c.found) << c.fixture;
    EXPECT_EQ(s.names, c.names) << c.fixture;
    EXPECT_EQ(s.clocks, c.clocks) << c.fixture;
  }
}

TEST(DeviceScan, HeadersOutOfOrderAndNearTheEnd) {
  struct Case {
    const char* what;
    std::string report;
    std::int64_t found;
  } cases[] = {
      {"empty report", "", 0},
      {"only error lines", "0 OpenCL platform found!\n\n\n", 0},
      {"device 1 before device 0 is passed over",
       Block(1, "early", "100") + Block(0, "cpu", "2000") + Block(1, "gpu", "900") + "\n", 2},
      {"a header with fewer than eight lines after it is not taken",
       Block(0, "cpu", "2000") + "[Device 1]\n\tName: \t\t\tx\n", 1},
      {"eight lines after the header, last piece included: taken", Block(0, "cpu", "2000") + Block(1, "gpu", "900"), 2},
      {"the last piece is never examined", Block(0, "cpu", "2000") + "[Device 1]", 1},
      {"device 2 ends the scan",
       Block(0, "a", "1") + Block(1, "b", "2") + Block(2, "c", "3") + Block(3, "d", "4") + "\n", 3},
      {"headers found anywhere in a line", "xx" + Block(0, "cpu", "2000") + "yy" + Block(1, "gpu", "900") + "\n", 2},
  };
  // Headers are taken in order 0, 1, 2 and only when eight lines follow them, so a device 1 seen
  // before device 0 is ignored and four blocks still give 3.
  for (const auto& c : cases) EXPECT_EQ(ScanDevices(c.report).found, c.found) << c.what;

  // The last header's Clock line is the report's last piece: the block fits exactly.
  std::string exact = Block(0, "cpu", "2000") + Block(1, "gpu", "900");
  // rfind lands on the tab that opens device 1's Global Memory line; one less also cuts the line
  // feed that ended the Clock line.
  exact.resize(exact.rfind("\tGlobal Memory") - 1);  // drop the LF after the Clock line too
  const DeviceScan s = ScanDevices(exact);
  // The header's piece is examined, and the eight lines it needs may reach into the last piece, so
  // device 1 still counts.
  EXPECT_EQ(s.found, 2);
  // A later device's clock is the last nine characters of its Clock line, which keeps two of the
  // three tabs; device 0 keeps eight.
  EXPECT_EQ(s.clocks[1], "\t\t900 MHz");
}

TEST(DeviceScan, BackgroundTurnEndsEveryPass) {
  const std::string report = Fixture("devscout_two_devices.txt");
  int turns = 0;
  ScanDevices(report, [&] { ++turns; });
  // Every piece but the last is examined, each pass ending with a turn.
  EXPECT_EQ(turns, std::count(report.begin(), report.end(), '\n'));
  turns = 0;
  ScanDevices(Fixture("devscout_three_devices.txt"), [&] { ++turns; });
  EXPECT_GT(turns, 0);
}

TEST(DeviceScan, HostileOutput) {
  // block1's name and clock carry stray high bytes that form no valid sequence; the scanner must
  // pass them through unchanged.
  const std::string block0 = Block(0, "cpu", "2000"), block1 = Block(1, "\xFF\xFE gpu \xC2", "9\xE2\x82");
  // The s suffix makes the NUL case build std::string literals, so the embedded NUL bytes stay in
  // the report rather than ending it.
  struct Case {
    const char* what;
    std::string report;
    std::int64_t found;
  } cases[] = {
      {"very long output without a line feed", std::string(1'000'000, '[') + "[Device 0]", 0},
      {"very long lines", block0 + std::string(1'000'000, 'x') + "\n" + block1 + "\n", 2},
      {"invalid UTF-8 in names and clocks", block0 + block1 + "\n", 2},
      {"NUL bytes", "\0\0\n"s + block0 + "\0"s + block1 + "\0\n"s, 2},
      {"many short lines", std::string(200'000, '\n'), 0},
      {"only headers", "[Device 0]\n[Device 1]\n[Device 2]\n", 0},
  };
  // A million characters with no line feed form a single piece, the last one, which is never
  // examined, so even the valid header at its end gives 0.
  for (const auto& c : cases) EXPECT_EQ(ScanDevices(c.report).found, c.found) << c.what;
  const DeviceScan s = ScanDevices(block0 + block1 + "\n");
  EXPECT_EQ(s.names[1], " \t\t\t\xFF\xFE gpu \xC2");
  EXPECT_EQ(s.clocks[1], "\t\t9\xE2\x82 MHz");  // the cut sequence counts byte by byte
}

// Pieces are counted from 0 between line feeds; piece 12 holds the host rate and piece 16 the
// device rate in MB/s, and dividing by 1000 gives GB/s: 6123.45 becomes 6.12345.
TEST(BandwidthReport, PiecesTwelveAndSixteen) {
  const auto full = ReadBandwidthReport(Fixture("busgauge_bandwidth.txt"));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->hostText, "6123.45");
  EXPECT_EQ(full->devText, "6451.20");
  EXPECT_DOUBLE_EQ(full->hostGBs, 6.12345);
  EXPECT_DOUBLE_EQ(full->devGBs, 6.4512);

  // Unlike in ScanDevices, the last piece is read here when it is piece 16.
  const auto seventeen = ReadBandwidthReport(Fixture("busgauge_bandwidth_17.txt"));  // piece 16 is the last
  ASSERT_TRUE(seventeen);
  EXPECT_EQ(seventeen->devText, "6451.20");
  EXPECT_FALSE(ReadBandwidthReport(Fixture("busgauge_bandwidth_16.txt")));
  EXPECT_FALSE(ReadBandwidthReport(""));

  // 16 lines each ended by a line feed: 17 pieces, piece 16 empty.
  std::string lines;
  for (int i = 0; i < 16; ++i) lines += i == 12 ? "\t\t  850.5\n" : "line\n";
  const auto empty16 = ReadBandwidthReport(lines);
  ASSERT_TRUE(empty16);
  // Each text is the last seven characters of its piece, so here the two tabs drop off; a shorter
  // piece is taken whole.
  EXPECT_EQ(empty16->hostText, "  850.5");
  EXPECT_DOUBLE_EQ(empty16->hostGBs, 0.8505);  // blanks before the number are skipped
  EXPECT_EQ(empty16->devText, "");
  EXPECT_EQ(empty16->devGBs, 0);

  // Short pieces are taken whole; what follows piece 16 changes nothing.
  std::string shortPieces;
  // Seventeen pieces, the last one "7" without a line feed; b adds pieces after it to show they
  // are ignored.
  for (int i = 0; i < 17; ++i) shortPieces += i == 12 ? "42\n" : i == 16 ? "7" : "x\n";
  const auto a = ReadBandwidthReport(shortPieces), b = ReadBandwidthReport(shortPieces + "\nmore\n999999.9\n");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->hostText, "42");
  EXPECT_EQ(a->devText, b->devText);
  EXPECT_EQ(a->hostGBs, b->hostGBs);
}

TEST(BandwidthReport, CarriageReturnsStayInTheirPiece) {
  std::string crlf;
  for (int i = 0; i < 17; ++i) crlf += i == 12 ? "6123.45\r\n" : "x\r\n";
  const auto r = ReadBandwidthReport(crlf);
  ASSERT_TRUE(r);
  // The seven-character tail counts the carriage return, so the leading 6 is cut off and the rate
  // reads 123.45 MB/s.
  EXPECT_EQ(r->hostText, "123.45\r");
  EXPECT_DOUBLE_EQ(r->hostGBs, 0.12345);
}

TEST(ShmooReport, PieceNinetyOne) {
  // The shmoo rate sits in piece 91, so at least 92 pieces are needed; 143210.0 MB/s divided by
  // 1000 gives 143.21 GB/s.
  const auto full = ReadShmooReport(Fixture("busgauge_shmoo.txt"));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->text, "143210.0");
  EXPECT_DOUBLE_EQ(full->gbs, 143.21);
  const auto exact = ReadShmooReport(Fixture("busgauge_shmoo_92.txt"));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->text, "143210.0");
  EXPECT_FALSE(ReadShmooReport(Fixture("busgauge_shmoo_91.txt")));
  EXPECT_FALSE(ReadShmooReport(""));
  // 92 line feeds make 93 pieces; the empty piece 91 still yields a reading, with rate 0.
  const auto empty91 = ReadShmooReport(std::string(91, '\n') + "\n");  // piece 91 empty
  ASSERT_TRUE(empty91);
  EXPECT_EQ(empty91->text, "");
  EXPECT_EQ(empty91->gbs, 0);
  // 91 line feeds then "512": piece 91 is the last piece, is read, and is short enough to be taken
  // whole.
  const auto shortPiece = ReadShmooReport(std::string(91, '\n') + "512");
  ASSERT_TRUE(shortPiece);
  EXPECT_EQ(shortPiece->text, "512");
}

TEST(ToolReports, HostileOutput) {
  const std::string huge(2'000'000, 'z');
  std::string manyLines;
  for (int i = 0; i < 200; ++i) manyLines += std::string(10'000, '\xFF') + "\n";
  const std::string nul = std::string(200, '\0');
  // This loop checks only that each reader gets through every hostile report; the results are
  // checked below.
  for (const std::string& r : {huge, manyLines, nul, "\xFF\xFE\xC2"s, std::string(100, '\n')}) {
    (void)ReadBandwidthReport(r);
    (void)ReadShmooReport(r);
    (void)ReadAnimationReport(r);
  }
  EXPECT_FALSE(ReadBandwidthReport(huge));
  const auto inv = ReadBandwidthReport(manyLines);
  ASSERT_TRUE(inv);
  EXPECT_EQ(inv->hostText, std::string(7, '\xFF'));
  EXPECT_EQ(inv->hostGBs, 0);
  // fpsText is the report's last 15 characters with "fps" taken out; neither NUL bytes nor z hold
  // "fps", so all 15 come back.
  EXPECT_EQ(ReadAnimationReport(nul).fpsText, std::string(15, '\0'));
  EXPECT_EQ(ReadAnimationReport(huge).fpsText, std::string(15, 'z'));
}

TEST(AnimationReport, FailureAndFrameRate) {
  struct Case {
    const char* what;
    std::string report;
    bool failed;
    std::string fps;
  } cases[] = {
      {"captured success", Fixture("sollmark_ok.txt"), false, ": 312.6 \n"},
      {"captured failure", Fixture("sollmark_failed.txt"), true, ""},
      {"failure text in the middle, followed by a rate", "a\nFailed to initialize CL\n60 fps", true, ""},
      {"another case is no failure", "failed to initialize cl\n60 fps", false, "alize cl\n60 "},
      {"split by a line break is no failure", "Failed to\ninitialize CL\n60 fps", false, "alize CL\n60 "},
      {"figure, blank, fps, line feed", "frames 99999\n 1234.5 fps\n", false, "99\n 1234.5 \n"},
      {"no fps in the tail", "nothing to see here at all", false, "see here at all"},
      {"shorter than 15 characters", "60fps", false, "60"},
      {"empty report", "", false, ""},
      {"characters, not bytes",
       "\xC2\xB4\xC2\xB4"
       "1234567890 fps",
       false,
       "\xC2\xB4"
       "1234567890 "},
  };
  // Only the exact, case-sensitive phrase "Failed to initialize CL" marks a failure, leaving
  // fpsText empty; otherwise "frames 99999\n 1234.5 fps\n" gives its last 15 characters "99\n
  // 1234.5 fps\n" and drops "fps".
  for (const auto& c : cases) {
    // The tail is counted in characters: in the last case its 15 characters span 16 bytes, since
    // one two-byte sequence is among them.
    const AnimationReading r = ReadAnimationReport(c.report);
    EXPECT_EQ(r.failed, c.failed) << c.what;
    EXPECT_EQ(r.fpsText, c.fps) << c.what;
  }
}

TEST(RunTexts, OsTextAndSummary) {
  EXPECT_EQ(OsText(10, 8, 5), "OS X 10.8.5");
  EXPECT_EQ(OsText(11, 2, 3), "OS X 11.2.3");
  EXPECT_EQ(OsText(0, 0, 0), "OS X 0.0.0");
  // SummaryLine keeps the scanned name and clock with their leading blanks and tabs, joining the
  // four parts with a blank and two " --- " separators.
  EXPECT_EQ(SummaryLine(" \t\t\tAMD Radeon HD 870", "\t\t850 MHz", "OS X 10.8.5", "Intel Core i7"),
            " \t\t\tAMD Radeon HD 870 \t\t850 MHz --- OS X 10.8.5 --- Intel Core i7");
}

TEST(RunTexts, VendorLogoAndRenames) {
  struct Case {
    std::string name;
    bool radeon;
    std::string tidied;  // only on the Radeon branch
  } cases[] = {
      {"ATI Radeon HD 870 Compute Engine", true, "AMD Radeon HD 870"},
      {"ATI Radeon HD Unknown Prototype", true, "AMD Radeon HD5xxx/6xxx"},
      {"AMD Radeon HD 870M", true, "AMD Radeon HD 870M"},
      {"Ati Radeon X 100", true, "Ati Radeon X 100"},
      {"Radeon Pro 450", true, "Radeon Pro 450"},
      {"STATION", true, "STAMDON"},
      {"GeForce GT 650M", false, ""},
      {"radeon ati", false, ""},
      {"NVIDIA Compute Engine", false, ""},
  };
  for (const auto& c : cases) {
    const std::string scanned = " \t\t\t" + c.name;
    // The test is case-sensitive: "ATI" anywhere, even inside "STATION", or "Radeon" picks the
    // Radeon logo, while "radeon ati" does not.
    EXPECT_EQ(WantsRadeonLogo(scanned), c.radeon) << c.name;
    if (c.radeon) {
      // TidyRadeonName turns "ATI" into "AMD", drops " Compute Engine" and renames "HD Unknown
      // Prototype" to "HD5xxx/6xxx"; names without these stay as they are.
      EXPECT_EQ(TidyRadeonName(scanned), " \t\t\t" + c.tidied) << c.name;
    }
  }
}

TEST(RunTexts, RatesAndBar) {
  // The pattern sets the digits: "##.00" gives 6.12 for 6.12345 and 0.00 for 0, and " GB/s" is
  // appended.
  EXPECT_EQ(RateText(6.12345, "##.00"), "6.12 GB/s");
  EXPECT_EQ(RateText(143.21, "###.00"), "143.21 GB/s");
  EXPECT_EQ(RateText(0, "##.00"), "0.00 GB/s");
  EXPECT_DOUBLE_EQ(LargerRate(6.12345, 6.4512), 6.4512);
  EXPECT_DOUBLE_EQ(LargerRate(7, 6.4512), 7);
  EXPECT_DOUBLE_EQ(LargerRate(5, 5), 5);
  struct Case {
    double gbs;
    std::int64_t width;
  } cases[] = {
      {6.4512, 34},
      {0, 0},
      {1, 5},
      {-1, -5},
      {12.5, 66},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
      {-std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::min()},
      {std::nan(""), 0},
  };
  // As the cases show, BarWidth keeps the rate's sign, saturates infinities to the int64 limits
  // and gives 0 for NaN.
  for (const auto& c : cases) EXPECT_EQ(BarWidth(c.gbs), c.width) << c.gbs;
}

}  // namespace
