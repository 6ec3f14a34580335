// Rectangles and affine transforms: set operations, bounding boxes, composition order, inverses.
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Graphics/Geometry.h"

using gfx::AffineTransform;
using gfx::Point;
using gfx::Rect;
using gfx::Size;

namespace {

// Checks rectangle arithmetic and affine transforms on values small enough to work out by hand.
// Rectangles are compared through their accessors within a small tolerance, since rotations and
// fractions leave rounding errors; whether a result is null is tested separately with isNull().
// The transform tests mostly map a point and look at where it lands, which shows the order in
// which the steps were applied.
void expectRectNear(const Rect& got, const Rect& want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x(), want.x(), eps);
  EXPECT_NEAR(got.y(), want.y(), eps);
  EXPECT_NEAR(got.width(), want.width(), eps);
  EXPECT_NEAR(got.height(), want.height(), eps);
}

}  // namespace

TEST(Rect, SetOperations) {
  struct Case {
    Rect a, b;
    Rect intersection;  // null when they do not overlap
    Rect unionRect;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, Rect::null(), {0, 0, 15, 10}},  // touching edges
      {{0, 0, 10, 10}, {20, 20, 1, 1}, Rect::null(), {0, 0, 21, 21}},
      {{10, 10, -10, -10}, {2, 2, 2, 2}, {2, 2, 2, 2}, {0, 0, 10, 10}},  // negative size
      {{0, 0, 4, 4}, Rect::null(), Rect::null(), {0, 0, 4, 4}},
  };
  for (const Case& c : cases) {
    Rect i = c.a.intersection(c.b);
    EXPECT_EQ(i.isNull(), c.intersection.isNull());
    if (!c.intersection.isNull()) expectRectNear(i, c.intersection);
    // Must agree with intersection(): rectangles that only share an edge do not intersect.
    EXPECT_EQ(c.a.intersects(c.b), !c.intersection.isNull());
    // A null rectangle adds nothing to a union, so the last row gives back the first operand.
    expectRectNear(c.a.unionWith(c.b), c.unionRect);
  }
}

TEST(Rect, ContainsIsHalfOpen) {
  Rect r{0, 0, 10, 5};
  EXPECT_TRUE(r.contains(Point{0, 0}));
  EXPECT_TRUE(r.contains(Point{9.99f, 4.99f}));
  EXPECT_FALSE(r.contains(Point{10, 2}));
  EXPECT_FALSE(r.contains(Point{2, 5}));
  // The half-open rule is for points; a rectangle still contains one with the same edges.
  EXPECT_TRUE(r.contains(Rect{0, 0, 10, 5}));
  // Starts inside but ends at x = 11, past the right edge at 10.
  EXPECT_FALSE(r.contains(Rect{1, 1, 10, 1}));
  EXPECT_FALSE(Rect::null().contains(Point{0, 0}));
}

TEST(Rect, InsetOffsetIntegral) {
  // The inset is taken from both sides: 10 − 2 × 2 = 6 and 6 − 2 × 1 = 4.
  expectRectNear(Rect(0, 0, 10, 6).inset(2, 1), {2, 1, 6, 4});
  expectRectNear(Rect(0, 0, 10, 6).inset(-1, -1), {-1, -1, 12, 8});
  EXPECT_TRUE(Rect(0, 0, 10, 6).inset(6, 0).isNull());  // would be negative
  expectRectNear(Rect(1, 2, 3, 4).offset(-1, 1), {0, 3, 3, 4});
  expectRectNear(Rect(0.5f, 0.25f, 1, 1).integral(), {0, 0, 2, 2});
  // Edges move outwards to whole numbers, also below zero: −0.5 to 0.5 becomes −1 to 1.
  expectRectNear(Rect(-0.5f, -1.5f, 1, 1).integral(), {-1, -2, 2, 2});
  EXPECT_TRUE(Rect(0, 0, 0, 5).isEmpty());
  // A negative width still spans an area, here from −1 to 0; only a zero size or a null rectangle
  // is empty.
  EXPECT_FALSE(Rect(0, 0, -1, 5).isEmpty());
  EXPECT_TRUE(Rect::null().isEmpty());
  EXPECT_FLOAT_EQ(Rect(10, 10, -4, 2).minX(), 6);
  EXPECT_FLOAT_EQ(Rect(10, 10, -4, 2).maxX(), 10);
}

TEST(AffineTransform, BoundingBoxOfTurnedRect) {
  // A quarter turn is clockwise on the y-down screen: +x goes to +y.
  Rect quarter = AffineTransform::makeRotation(M_PI / 2).apply(Rect(0, 0, 40, 20));
  // The corner (40, 20) lands on (−20, 40), so the box reaches left of the origin.
  expectRectNear(quarter, {-20, 0, 20, 40});
  Rect eighth = AffineTransform::makeRotation(M_PI / 4).apply(Rect(-1, -1, 2, 2));
  const float d = std::sqrt(2.0f);
  expectRectNear(eighth, {-d, -d, 2 * d, 2 * d});
  // Sizes ignore translation; points do not.
  AffineTransform t = AffineTransform::makeTranslation(5, 5).concat(AffineTransform::makeScale(2, 3));
  Size s = t.apply(Size(1, 1));
  EXPECT_FLOAT_EQ(s.width, 2);
  EXPECT_FLOAT_EQ(s.height, 3);
  // Translation first, then scale: (1 + 5) × 2 = 12 and (1 + 5) × 3 = 18.
  Point p = t.apply(Point(1, 1));
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_FLOAT_EQ(p.y, 18);
}

TEST(AffineTransform, CompositionOrder) {
  const Point p{1, 1};
  // concat(a, b): a first.
  Point ab = AffineTransform::makeTranslation(10, 0).concat(AffineTransform::makeScale(2, 2)).apply(p);
  // (1 + 10) × 2 = 22; the opposite order would give 12.
  EXPECT_FLOAT_EQ(ab.x, 22);
  EXPECT_FLOAT_EQ(ab.y, 2);
  // translate/scale/rotate prepend: the last one applies to the point first.
  Point pre = AffineTransform::identity().translate(10, 0).scale(2, 2).apply(p);
  EXPECT_FLOAT_EQ(pre.x, 12);
  EXPECT_FLOAT_EQ(pre.y, 2);
  Point turned = AffineTransform::makeTranslation(100, 0).rotate(M_PI / 2).apply(Point(1, 0));
  EXPECT_NEAR(turned.x, 100, 1e-5);
  EXPECT_NEAR(turned.y, 1, 1e-5);
}

TEST(AffineTransform, InvertUndoesAndSingularStays) {
  AffineTransform t = AffineTransform::makeRotation(0.3).translate(5, -7).scale(2, 3);
  ASSERT_TRUE(t.isInvertible());
  Point p{3.5f, -2.25f};
  Point back = t.invert().apply(t.apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
  // Checks the inverse through concat() as well, not only by applying one transform after the
  // other.
  EXPECT_TRUE(t.concat(t.invert()).apply(Point(7, 9)).distance(Point(7, 9)) < 1e-4);

  AffineTransform singular = AffineTransform::makeScale(0, 2);
  EXPECT_FALSE(singular.isInvertible());
  // A singular transform comes back unchanged, so the result alone does not tell that inversion
  // failed; isInvertible() does.
  EXPECT_EQ(singular.invert(), singular);
  EXPECT_TRUE(AffineTransform().isIdentity());
  EXPECT_FALSE(AffineTransform::makeTranslation(0, 1).isIdentity());
  EXPECT_TRUE(AffineTransform::makeRotation(2 * M_PI).apply(Point(1, 0)).distance(Point(1, 0)) < 1e-6);
}
