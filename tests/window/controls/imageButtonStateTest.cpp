/*
 * Plays mouse events into an HImageButtonState and checks the hot and pressed flags along with the
 * Actions that each call returns. No window is involved: the caller passes in whether the pointer
 * is inside and whether the mouse is captured. The state carries over from one call to the next,
 * so the steps of a sequence depend on their order. Capturing, leave tracking and repainting come
 * back as requests in Actions, which the tests read instead of performing.
 */
#include "window/controls/imageButtonState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/core/HMouseEvent.h"

namespace {
// The first three fields are the arguments of one mouse() call, the rest what must hold after it.
// The tables fill the fields by position, so a reordering here silently changes their meaning
// wherever the types still fit.
struct Step {
  std::int32_t code;
  bool inside;
  bool captured;
  // Expected afterwards.
  std::int32_t hot;
  std::int32_t pressed;
  bool runs;
  bool repaint;
};

void play(HImageButtonState& state, const std::vector<Step>& steps, const char* name) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    HImageButtonState::Actions a = state.mouse(s.code, s.inside, s.captured);
    // The trace lasts until the end of this iteration, so a failed expectation names its sequence
    // and step, for example "click inside runs once step 2".
    SCOPED_TRACE(std::string(name) + " step " + std::to_string(i));
    EXPECT_EQ(state.hot, s.hot);
    EXPECT_EQ(state.pressed, s.pressed);
    EXPECT_EQ(a.runCommand, s.runs);
    EXPECT_EQ(a.repaint, s.repaint);
  }
}
}  // namespace

TEST(HImageButtonState, SequencesOfMouseEvents) {
  using E = HMouseEvent;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"click inside runs once",
       {{E::kMove, true, false, 1, 0, false, true},
        {E::kLeftDown, true, false, 1, 1, false, true},
        {E::kLeftUp, true, true, 1, 0, true, true},
        {E::kLeftUp, true, false, 1, 0, false, false}}},
      {"released outside does not run",
       {{E::kLeftDown, true, false, 1, 1, false, true},
        {E::kMove, false, true, 0, 1, false, true},
        {E::kLeftUp, false, true, 0, 0, false, true}}},
      {"moving back in while pressed lights up again",
       {{E::kLeftDown, true, false, 1, 1, false, true},
        {E::kMove, false, true, 0, 1, false, true},
        {E::kMove, true, true, 1, 1, false, true},
        {E::kLeftUp, true, true, 1, 0, true, true}}},
      {"leaving the window clears hot unless pressed",
       {{E::kMove, true, false, 1, 0, false, true},
        {E::kLeft, false, false, 0, 0, false, true},
        {E::kLeftDown, true, false, 1, 1, false, true},
        {E::kLeft, false, true, 1, 1, false, false}}},
      {"another button's press keeps this one dark", {{E::kMove, true, true, 0, 0, false, false}}},
      {"double click presses too", {{E::kDoubleClick, true, false, 1, 1, false, true}}},
      {"down outside and the right button change nothing",
       {{E::kLeftDown, false, false, 0, 0, false, false},
        {E::kRightDown, true, false, 0, 0, false, false},
        {E::kLeftUp, false, false, 0, 0, false, false}}},
  };
  for (const Case& c : cases) {
    // A fresh state per case keeps a flag left set by one sequence, such as the one ending while
    // pressed, out of the next.
    HImageButtonState state;
    play(state, c.steps, c.name);
  }
}

TEST(HImageButtonState, MoveInsideAsksToTrackTheLeaveAndDownTakesTheCapture) {
  HImageButtonState state;
  HImageButtonState::Actions move = state.mouse(HMouseEvent::kMove, true, false);
  EXPECT_TRUE(move.trackLeave);
  EXPECT_FALSE(move.capture);
  HImageButtonState::Actions down = state.mouse(HMouseEvent::kLeftDown, true, false);
  EXPECT_TRUE(down.capture);
  // A pressed button does not register again on every move.
  EXPECT_FALSE(state.mouse(HMouseEvent::kMove, true, true).trackLeave);
  // The move while pressed asked for no leave tracking, so the release inside has to ask for it.
  // Otherwise the button would stay hot after the pointer had gone.
  HImageButtonState::Actions up = state.mouse(HMouseEvent::kLeftUp, true, true);
  EXPECT_TRUE(up.releaseCapture);
  EXPECT_TRUE(up.trackLeave);
  // A release outside still gives the capture back.
  state.mouse(HMouseEvent::kLeftDown, true, false);
  HImageButtonState::Actions outside = state.mouse(HMouseEvent::kLeftUp, false, true);
  EXPECT_TRUE(outside.releaseCapture);
  EXPECT_FALSE(outside.trackLeave);
}

TEST(HImageButtonState, DisabledClearsTheFlagsAndIgnoresTheMouse) {
  HImageButtonState state;
  // Pressing first sets both flags to 1, so the zeros below prove that setDisabled cleared them.
  state.mouse(HMouseEvent::kLeftDown, true, false);
  state.setDisabled(true);
  EXPECT_EQ(state.hot, 0);
  EXPECT_EQ(state.pressed, 0);
  for (std::int32_t code : {HMouseEvent::kMove, HMouseEvent::kLeftDown, HMouseEvent::kLeftUp}) {
    HImageButtonState::Actions a = state.mouse(code, true, false);
    EXPECT_FALSE(a.capture || a.runCommand || a.repaint || a.trackLeave || a.releaseCapture) << code;
    EXPECT_EQ(state.hot, 0);
    EXPECT_EQ(state.pressed, 0);
  }
  state.setDisabled(false);
  EXPECT_TRUE(state.mouse(HMouseEvent::kMove, true, false).repaint);
}
