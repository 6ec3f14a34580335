// The menu wheel's angle arithmetic: finger angles, pieces, items and preload bands of a face angle.
#pragma once

#include <optional>

// Face angles are radians, positive clockwise on the screen, not limited to one turn; at
// k × π/3 item k mod 12 stands at the top. Pieces are the six 60-degree sectors on the screen,
// counterclockwise from the top: 0 top, 1 upper left, 2 lower left, 3 bottom, 4 lower right,
// 5 upper right.
class MenuWheelGeometry {
 public:
  static constexpr double kPi = 3.141592653589793;
  static constexpr int kItemCount = 12;
  static constexpr int kPieceCount = 6;

  // Angle of a point about the centre, clockwise from straight up, in [0, 2π). The centre itself
  // has no direction: nothing then.
  static std::optional<float> getAngleFromPoint(float x, float y, float originX, float originY);
  // Piece under a point; the centre counts as straight up (piece 0).
  static int getPieceIndexFromPoint(float x, float y, float originX, float originY);
  // Face slot at the top at face angle a (nearest item position, halves away from zero), 0 to 5.
  static int getPieceIndexFromAngle(float a);
  // Item at the top at face angle a, 0 to 11.
  static int getItemIndexFromAngle(float a);
  // 30-degree band of a, 0 to 11; odd bands lie 15 to 45 degrees past an item position.
  static int getPreloadIndexWithAngle(float a);
  // The nearest item position: the snap at the end of a drag (ties away from zero).
  static float nearestItemAngle(float a);
  // Face angle with item n at the top.
  static float angleOfItem(int n);
  // Item shown on piece p around current item c: c at the top, c + 1 and c + 2 on the left,
  // c − 1 and c − 2 on the right.
  static int updateMenuItemIndexWithPieceIndex(int piece, int currentItem);
  // Signed item steps a tap on a piece turns: 0, +1, +2, +3 for pieces 0 to 3, −2 and −1 for 4, 5.
  static int stepsForTapOnPiece(int piece, int currentItem);

  // Index arithmetic into the non-negative range.
  static int wrap(long long value, int count);
};
