/*
 * Checks which addresses may be opened and how the opener program is started. The fixture swaps
 * the spawner for a recorder, so the rules can be tried without starting anything: an address that
 * passes must arrive as one argument list, a refused one must leave the list empty and one error
 * in the log. The last two tests use the real spawner and steer it through PATH instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetFolder.h"
#include "platform/prefs/LogRecorder.h"
#include "platform/services/UrlOpener.h"

namespace {

// Records what would be started instead of starting it.
class UrlOpenerTest : public ::testing::Test {
 protected:
  // SetSpawner returns the spawner it replaces, kept for the destructor to put back. The recorder
  // holds a pointer to this fixture, so it must not stay installed after the test. Returning true
  // reports a successful start.
  UrlOpenerTest() {
    _previous = UrlOpener::SetSpawner([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }
  ~UrlOpenerTest() override { UrlOpener::SetSpawner(std::move(_previous)); }

  std::vector<std::vector<std::string>> started;

 private:
  UrlOpener::Spawner _previous;
};

TEST_F(UrlOpenerTest, RefusesAnythingButAnHttpsAddressWithAHost) {
  // Covers other schemes, an upper-case scheme, a missing or malformed host, user names, empty or
  // six-digit ports, white space, control characters and non-ASCII bytes. The last entry needs its
  // explicit length, 20 characters, the NUL and 6 more, as a plain literal would end at the NUL.
  const std::string refused[] = {
      "",
      "http://example.com/contact",
      "javascript:alert(1)",
      "https://x y",
      "file:///etc/passwd",
      "https://",
      "https:///contact",
      "HTTPS://example.com",
      " https://example.com",
      "https://example.com/\nSpoofed log line",
      "https://example.com/tab\there",
      "https://user@example.com/",
      "https://example.com:/",
      "https://example.com:123456/",
      "https://-example.com/",
      "https://ex\xC3\xA4mple.com/",
      std::string("https://example.com/\0hidden", 27),
  };
  for (const std::string& url : refused) {
    // New for each address, so the single error expected below is all that the check and the open
    // log between them.
    LogRecorder log;
    EXPECT_FALSE(UrlOpener::IsOpenable(url)) << url;
    EXPECT_FALSE(UrlOpener::OpenUrl(url)) << url;
    ASSERT_EQ(log.Errors().size(), 1u) << url;
    EXPECT_NE(log.Errors()[0].find("Refused to open"), std::string::npos);
    EXPECT_EQ(log.Errors()[0].find('\n'), std::string::npos) << "control characters are escaped in the log";
  }
  EXPECT_TRUE(started.empty());
}

TEST_F(UrlOpenerTest, OpensHttpsAddressesWithXdgOpenAsOneArgument) {
  // The last address is full of shell characters: it must come through unchanged, as data.
  const std::string accepted[] = {
      "https://example.com",
      "https://support.example.co.jp/inquiry?lang=ja&from=game#form",
      "https://127.0.0.1:8443/contact",
      "https://example.com/a;b$(reboot)`id`|&<>",
  };
  for (const std::string& url : accepted) {
    EXPECT_TRUE(UrlOpener::IsOpenable(url)) << url;
    EXPECT_TRUE(UrlOpener::OpenUrl(url)) << url;
  }
  ASSERT_EQ(started.size(), std::size(accepted));
  for (size_t i = 0; i < started.size(); ++i) {
    EXPECT_EQ(started[i], (std::vector<std::string>{"xdg-open", accepted[i]}));
  }
}

// Besides https, exactly the one local page set (the game's help page) opens, and only while set.
TEST_F(UrlOpenerTest, TheOneLocalPageSetOpensAndNoOtherFile) {
  const std::string page = "file:///opt/nozzle-dash/share/assets/Help/contact.html";
  EXPECT_FALSE(UrlOpener::IsOpenable(page));
  UrlOpener::SetLocalPage(page);
  EXPECT_TRUE(UrlOpener::OpenUrl(page));
  // The match is exact: a fragment, one extra character or a path that climbs out with ".." is
  // enough to be refused.
  for (const std::string& other : {page + "#top", page + "x", std::string("file:///etc/passwd"),
                                   std::string("file:///opt/nozzle-dash/share/assets/Help/../../../etc/passwd")}) {
    EXPECT_FALSE(UrlOpener::IsOpenable(other)) << other;
  }
  UrlOpener::SetLocalPage("");
  EXPECT_FALSE(UrlOpener::IsOpenable(page));
  // The empty address equals the cleared page, so a bare comparison would let it through.
  EXPECT_FALSE(UrlOpener::IsOpenable("")) << "an empty page allows nothing";
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", page}}));
}

// The real spawner, with a stand-in xdg-open first on PATH that writes down its arguments.
TEST(UrlOpenerSpawnTest, StartsTheProgramWithoutAShell) {
  AssetFolder bin;
  const std::string out = bin.root() + "/arguments.txt";
  // Writes the argument count and the first argument to a side file and renames it when complete,
  // so the wait below cannot see a half-written result.
  bin.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + ".part' && mv '" + out + ".part' '" + out + "'\n");
  std::filesystem::permissions(bin.root() + "/xdg-open", std::filesystem::perms::owner_all);
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.root() + ":" + oldPath).c_str(), 1);
  // Through a shell either half would create a file.
  const std::string url =
      "https://example.com/a;touch${IFS}" + bin.root() + "/pwned;b$(touch${IFS}" + bin.root() + "/pwned2)";
  // The address uses ${IFS} where a shell would need a space, since an address with a space is
  // refused. PATH is restored before the ASSERT, which could leave the test early and pass the
  // changed PATH on to later tests.
  const bool opened = UrlOpener::OpenUrl(url);
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);

  // The program runs on its own after OpenUrl returns; up to 500 waits of 20 ms give it about 10
  // s. If it writes nothing, the comparison below fails.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(out);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(bin.root() + "/pwned"));
  EXPECT_FALSE(std::filesystem::exists(bin.root() + "/pwned2"));
}

TEST(UrlOpenerSpawnTest, AMissingBrowserIsReported) {
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  LogRecorder log;
  // The counter may already hold failures from earlier in the process, so only the difference is
  // checked.
  const int failed = UrlOpener::FailedOpens();
  const bool opened = UrlOpener::OpenUrl("https://example.com");
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(opened);
  EXPECT_EQ(UrlOpener::FailedOpens(), failed + 1);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Cannot start xdg-open"), std::string::npos) << log.Errors()[0];
}

}  // namespace
