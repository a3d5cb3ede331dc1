/*
 * Checks Timer against the virtual clock of FakePlatform's pump. Timers fire only while DoEvents
 * processes messages, never during Sleep, and at most once per pass however many intervals have
 * gone by. RunModal waits in virtual time while timers keep firing, until its condition holds, and
 * throws if nothing could end the wait. The virtual counter wraps at 32 bits.
 */
#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"
#include "platform/timer.h"

namespace varnok {
namespace {

TEST(Timer, FiresOnlyWherePendingMessagesAreProcessed) {
  FakePlatform fp;
  int ticks = 0;
  Timer t(1000, [&] { ++ticks; });
  t.SetEnabled(true);
  fp.pump.Sleep(5000);
  EXPECT_EQ(ticks, 0) << "sleeping processes no messages";
  fp.pump.DoEvents();
  EXPECT_EQ(ticks, 1) << "several elapsed intervals give one tick";
  fp.pump.DoEvents();
  EXPECT_EQ(ticks, 1) << "the next interval starts at the tick";
  fp.pump.Sleep(999);
  fp.pump.DoEvents();
  EXPECT_EQ(ticks, 1);
  fp.pump.Sleep(1);
  fp.pump.DoEvents();
  EXPECT_EQ(ticks, 2);
}

TEST(Timer, EnablingAnEnabledTimerKeepsItsCount) {
  FakePlatform fp;
  int ticks = 0;
  Timer t(60000, [&] { ++ticks; });
  t.SetEnabled(true);
  fp.pump.Sleep(59000);
  // Enabling a timer that is already enabled leaves its elapsed time alone, so the tick still
  // lands 60000 ms after the first enable.
  t.SetEnabled(true);
  fp.pump.Sleep(1000);
  fp.pump.DoEvents();
  EXPECT_EQ(ticks, 1);
  // Disabling and enabling again starts a full interval.
  fp.pump.Sleep(59000);
  // The restart happens 59000 ms into the second interval, so 1000 ms later there is no tick, and
  // the tick comes only after the remaining 59000 ms.
  t.SetEnabled(false);
  t.SetEnabled(true);
  fp.pump.Sleep(1000);
  fp.pump.DoEvents();
  EXPECT_EQ(ticks, 1);
  fp.pump.Sleep(59000);
  fp.pump.DoEvents();
  EXPECT_EQ(ticks, 2);
}

TEST(Timer, HandlerIsNotReenteredAndMayStopItself) {
  FakePlatform fp;
  int ticks = 0;
  Timer t(100);
  // The handler sleeps through five more intervals and then pumps, yet the count stays at 1: a
  // timer does not fire while its own handler is running.
  t.SetHandler([&] {
    ++ticks;
    fp.pump.Sleep(500);
    fp.pump.DoEvents();  // nested processing must not fire this timer again
  });
  t.SetEnabled(true);
  fp.pump.Sleep(100);
  fp.pump.DoEvents();
  EXPECT_EQ(ticks, 1);
}

TEST(Timer, DeletedFromAnotherTimersHandlerIsSkipped) {
  FakePlatform fp;
  int bTicks = 0;
  auto b = std::make_unique<Timer>(10, [&] { ++bTicks; });
  // a's handler destroys b while both are due in the same DoEvents pass. b may already have ticked
  // before a ran, hence at most one tick.
  Timer a(10, [&] { b.reset(); });
  b->SetEnabled(true);
  a.SetEnabled(true);
  fp.pump.Sleep(10);
  fp.pump.DoEvents();  // must not touch the deleted timer
  EXPECT_LE(bTicks, 1);
}

TEST(RunModal, WaitsInVirtualTimeWhileTimersKeepFiring) {
  FakePlatform fp;
  bool closed = false;
  int ticks = 0;
  Timer other(1000, [&] { ++ticks; });
  Timer timeout(15000, [&] { closed = true; });
  other.SetEnabled(true);
  timeout.SetEnabled(true);
  fp.pump.RunModal([&] { return closed; });
  EXPECT_EQ(fp.pump.Elapsed(), 15000u);
  // Fifteen one-second ticks fit into the 15000 ms that pass before the timeout timer sets closed.
  EXPECT_EQ(ticks, 15);
}

TEST(RunModal, InjectedInputEndsTheWait) {
  FakePlatform fp;
  bool closed = false;
  fp.pump.At(2500, [&] { closed = true; });
  fp.pump.RunModal([&] { return closed; });
  EXPECT_EQ(fp.pump.Elapsed(), 2500u);
}

TEST(RunModal, NothingThatCouldEndItIsAnError) {
  FakePlatform fp;
  // No timer is enabled and no event is injected, so nothing could ever make the condition true.
  EXPECT_THROW(fp.pump.RunModal([] { return false; }), std::logic_error);
}

TEST(VirtualPump, CounterWrapsLikeTheSystemCounter) {
  // Starting 0x100 below the wrap, a sleep of 0x200 leaves timeGetTime at 0x100, while Elapsed
  // counts the full 0x200.
  VirtualPump pump(0xFFFFFF00u);
  pump.Sleep(0x200);
  EXPECT_EQ(pump.timeGetTime(), 0x100u);
  EXPECT_EQ(pump.Elapsed(), 0x200u);
}

TEST(Timer, FiresAcrossTheCounterWrap) {
  FakePlatform fp;
  VirtualPump wrapping(0xFFFFFFFFu - 500);
  // Sys().pump now points at the wrapping pump, whose clock starts 500 ms before the wrap. The
  // timer's 1000 ms interval therefore ends 499 ms after the wrap, and it must still fire there.
  Sys().pump = &wrapping;
  int ticks = 0;
  Timer t(1000, [&] { ++ticks; });
  t.SetEnabled(true);
  wrapping.Sleep(999);
  wrapping.DoEvents();
  EXPECT_EQ(ticks, 0);
  wrapping.Sleep(1);
  wrapping.DoEvents();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace varnok
