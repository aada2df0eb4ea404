#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ScratchFolder.h"
#include "platform/services/TaskScheduler.h"

namespace {

// A service job still writing into a run's scratch folder when the run ends: its write lands
// before the folder goes, and then nothing is left of the folder.
TEST(ScratchFolderTest, TheFolderGoesOnlyAfterTheServicesWroteIntoIt) {
  std::string error;
  std::unique_ptr<ScratchFolder> scratch = ScratchFolder::Make("nozzle-dash-test", error);
  ASSERT_TRUE(scratch) << error;
  const std::filesystem::path folder = scratch->path();
  bool written = false;
  Services::TaskScheduler::Post([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a slow job, e.g. a fetch
    written = static_cast<bool>(std::ofstream(folder / "remote_config_fetched.json") << "{}\n");
  });
  scratch.reset();
  Services::TaskScheduler::WaitIdle();
  EXPECT_TRUE(written) << "the job found its folder gone";
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder was left";
}

}  // namespace
