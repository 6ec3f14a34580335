// Drag arithmetic of the menu wheel. The finger's angle is continued past full turns with the
// count of crossings of the line above the centre, so the face follows smoothly across the top.
#include "App/MenuWheelTurn.h"

#include <cmath>

#include "App/MenuWheelGeometry.h"

namespace {
constexpr double kPi = MenuWheelGeometry::kPi;
}

// The crossing count restarts with the finger's angle because touchMoved adds whole turns to
// angles measured from this touch; a count left from the last drag would make the face jump.
void MenuWheelTurn::touchDown(float x, float y) {
  mRotatedCircle = 0;
  if (auto theta = MenuWheelGeometry::getAngleFromPoint(x, y, mOriginX, mOriginY)) mDownAngle = *theta;
  mLastPreloadAngle = mAllAngle;
}

// Both radii count as on the wheel, and the negated test also turns away a distance that is not a
// number.
bool MenuWheelTurn::mayBeTap(float x, float y, float innerRadius, float outerRadius) const {
  const double r = std::hypot(static_cast<double>(x) - mOriginX, static_cast<double>(y) - mOriginY);
  if (!(r >= innerRadius && r <= outerRadius)) return false;
  return MenuWheelGeometry::getPieceIndexFromPoint(x, y, mOriginX, mOriginY) != 3;
}

// Reads the mMoveAngle that touchMoved has just stored, so it must run after that. A point exactly
// on the line counts as right of it, so resting there is not counted twice.
int MenuWheelTurn::getMoveType(float x, float y, float px, float py) {
  int type = 0;
  const double d = static_cast<double>(mMoveAngle) - mDownAngle;
  if (d < -kPi) {
    type = 1;
  } else if (d > kPi) {
    type = -1;
  }
  const bool above = y < mOriginY;
  if (above && px < mOriginX && x >= mOriginX) {
    ++mRotatedCircle;
  } else if (above && px >= mOriginX && x < mOriginX) {
    --mRotatedCircle;
  }
  return type;
}

MenuWheelTurn::DragStep MenuWheelTurn::touchMoved(float x, float y, float px, float py) {
  DragStep step;
  auto theta = MenuWheelGeometry::getAngleFromPoint(x, y, mOriginX, mOriginY);
  if (theta) {
    mMoveAngle = *theta;
    if (getMoveType(x, y, px, py) != 0) {
      // Finger from 350 to 10 degrees: the jump of -340 gives type 1 and the count becomes 1, so
      // 10 becomes 370 and the face turns by +20. Later moves are measured from 370, so they get
      // the same turn added.
      mMoveAngle = static_cast<float>(mMoveAngle + 2 * kPi * mRotatedCircle);
    }
    const float next = mAllAngle + (mMoveAngle - mDownAngle);
    // The face angle must stay a number whatever the finger does.
    if (std::isfinite(next)) mAllAngle = next;
    mDownAngle = mMoveAngle;
  }
  step.angle = mAllAngle;
  const int item = MenuWheelGeometry::getItemIndexFromAngle(mAllAngle);
  step.slot = MenuWheelGeometry::getPieceIndexFromAngle(mAllAngle);
  // Must come before the band update below, which overwrites the angle compared here.
  step.direction = mAllAngle < mLastPreloadAngle ? -1 : 1;
  if (item != mCurrentItem) {
    step.itemChanged = true;
    mCurrentItem = item;
  }
  step.item = mCurrentItem;
  const int band = MenuWheelGeometry::getPreloadIndexWithAngle(mAllAngle);
  // Acts once per band entered: from 0 to 20 degrees the band goes from 0 to 1 and asks for a
  // preload, while going on to 50 enters even band 2 and asks for none.
  if (band != mLastPreloadIndex) {
    step.preload = (band % 2) == 1;
    mLastPreloadIndex = band;
    mLastPreloadAngle = mAllAngle;
  }
  return step;
}

// Whole turns are kept, since twelve items take two turns: 6.9 radians snaps to 7.33, which is
// item 7, not item 1.
float MenuWheelTurn::endDrag() {
  mAllAngle = MenuWheelGeometry::nearestItemAngle(mAllAngle);
  mCurrentItem = MenuWheelGeometry::getItemIndexFromAngle(mAllAngle);
  return mAllAngle;
}

int MenuWheelTurn::tapSteps(float x, float y) const {
  const int piece = MenuWheelGeometry::getPieceIndexFromPoint(x, y, mOriginX, mOriginY);
  return MenuWheelGeometry::stepsForTapOnPiece(piece, mCurrentItem);
}

bool MenuWheelTurn::rotateToItem(int n) {
  if (n < 0 || n >= MenuWheelGeometry::kItemCount) return false;
  mCurrentItem = n;
  mAllAngle = MenuWheelGeometry::angleOfItem(n);
  return true;
}

void MenuWheelTurn::finishPhase(const KXPhaseInfo& phase) {
  if (std::isfinite(phase.angle)) mAllAngle = phase.angle;
  if (phase.type == kPhasePreload) {
    mLastPreloadIndex = MenuWheelGeometry::getPreloadIndexWithAngle(phase.angle);
    mLastPreloadAngle = phase.angle;
  } else if (phase.type == kPhaseChangeItem) {
    // Taken from the plan, not from the angle: the phase ends at 30 degrees, a tie between two
    // items, while the plan looked its item up at 45.
    mCurrentItem = phase.item;
  }
}
