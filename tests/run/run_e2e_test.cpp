// One whole run that waits for real: the head start and the polls take their time.
#include "run_fixture.h"

namespace {

TEST_F(RunTest, FullRoadWithRealSleeps) {
  AddFullBundle();
  AddSollmark(Fixture("sollmark_ok.txt"), "sleep 1");
  fw::SetSleepHandlerForTest(nullptr);
  NewAppInstance();
  const auto w = Window1();  // the first opening shows the window and raises the run
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(unhandled, std::vector<std::string>{});
  EXPECT_EQ(w->Text_Devices()->Text(), " \t\t\tAMD Radeon HD 870 \t\t850 MHz --- OS X 10.8.5 --- Intel Core i7");
  EXPECT_EQ(w->maxPCILabel()->Text(), "6.45 GB/s");
  EXPECT_EQ(w->Label9()->Text(), "143.21 GB/s");
  EXPECT_EQ(w->Label14()->Text(), ": 312.6 \n");
  EXPECT_EQ(repaints, 6);
  EXPECT_EQ(shows, 2);  // the designed-visible window on opening, then the run's one Show
}

}  // namespace
