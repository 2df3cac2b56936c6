// The run with the real devscout on this machine's OpenCL runtime (PoCL: a processor only).
#include "run/run_messages.h"
#include "run_fixture.h"

namespace {

TEST_F(RunTest, RealDevscoutReportReachesTheLogAndTheScan) {
  const std::string real = std::string(CORVANE_RESOURCES) + "/devscout";
  ASSERT_TRUE(std::filesystem::exists(real)) << real;
  std::filesystem::copy_file(real, resources_ + "/devscout");
  AddBusgauge(Fixture("busgauge_bandwidth.txt"), Fixture("busgauge_shmoo.txt"));
  AddSollmark(Fixture("sollmark_ok.txt"));
  const auto w = Run();
  EXPECT_EQ(unhandled, std::vector<std::string>{});
  const std::string log = w->TextArea1_console()->Text();
  ASSERT_EQ(log.rfind("INITIALISING: ", 0), 0u);
  EXPECT_NE(log.find("OpenCL platform"), std::string::npos);
  // PoCL offers one processor device, so the gate stops the device steps.
  EXPECT_GE(w->found_device, 1);
  if (w->found_device < 2) {
    EXPECT_EQ(messages, std::vector<std::string>{kOnlyCpuFound});
    EXPECT_EQ(w->Text_Devices()->Text(), "");
  }
  EXPECT_FALSE(w->str_OpenCL_name(0).empty());
  EXPECT_EQ(w->str_OpenCL_Mhz(0).substr(w->str_OpenCL_Mhz(0).size() - 4), " MHz");
}

}  // namespace
