#pragma once
// The bot's finger in place of the test runtime's pointer, while this lives.
#include "platform/input/Input.h"
#include "workbench/AutoplayBot.h"

class BotFinger final : public PointerFilter {
 public:
  BotFinger() { Input::SetFilter(this); }
  ~BotFinger() override { Input::SetFilter(nullptr); }
  BotFinger(const BotFinger&) = delete;
  BotFinger& operator=(const BotFinger&) = delete;
  PointerSample Filter(const PointerSample&) override { return bot.Sample(); }

  AutoplayBot bot;
};
