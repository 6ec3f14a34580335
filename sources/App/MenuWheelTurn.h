// The turning state of the menu wheel, apart from its views: the face angle, the finger's angles
// during a drag, crossings of the line above the centre, the preload band and the current item.
#pragma once

#include "App/KXPhaseInfo.h"

class MenuWheelTurn {
 public:
  // What one drag move asks of the face, the labels and the LED ring, in the order they happen.
  struct DragStep {
    float angle = 0;            // the new face angle
    bool itemChanged = false;   // highlight, click and labels for item
    int item = 0;               // current item after the move
    int slot = 0;               // face slot at the top
    int direction = 1;          // −1 when the face is behind the angle the band was entered at
    bool preload = false;       // the face loads its hidden slot (item, slot, direction)
  };

  void setCentre(float x, float y) {
    mOriginX = x;
    mOriginY = y;
  }
  float originX() const { return mOriginX; }
  float originY() const { return mOriginY; }

  // Every touch going down starts a new count of crossings.
  void resetCrossings() { mRotatedCircle = 0; }
  // Touch down on the face itself, not animating: the finger's first angle, and the preload
  // direction is measured from here. A finger exactly on the centre has no angle; the last stays.
  void touchDown(float x, float y);
  // Whether a touch going down here may end as a tap: between the radii and not on the bottom piece.
  bool mayBeTap(float x, float y, float innerRadius, float outerRadius) const;
  // One move of the finger from (px, py) to (x, y). A move onto the centre turns nothing.
  DragStep touchMoved(float x, float y, float px, float py);
  // The snap that ends a drag: the nearest item position becomes the face angle and its item
  // the current item.
  float endDrag();
  // Signed item steps a tap released at (x, y) turns.
  int tapSteps(float x, float y) const;

  // At once to item n (0 to 11); false and nothing changes for any other n.
  bool rotateToItem(int n);
  // The end of a tap-turn phase.
  void finishPhase(const KXPhaseInfo& phase);

  float allAngle() const { return mAllAngle; }
  int currentItem() const { return mCurrentItem; }
  int rotatedCircle() const { return mRotatedCircle; }
  int lastPreloadIndex() const { return mLastPreloadIndex; }
  float lastPreloadAngle() const { return mLastPreloadAngle; }
  float downAngle() const { return mDownAngle; }

 private:
  // −1, 0 or +1 by the jump between the finger's angles; counts crossings above the centre.
  int getMoveType(float x, float y, float px, float py);

  float mOriginX = 0;
  float mOriginY = 0;
  int mCurrentItem = 0;
  int mRotatedCircle = 0;
  int mLastPreloadIndex = 0;
  float mLastPreloadAngle = 0;
  float mAllAngle = 0;
  float mDownAngle = 0;
  float mMoveAngle = 0;
};
