// The plumb bob without a screen: the matrix it keeps, the calibration taken from a sample, the
// 152-byte file (field by field, damaged and cut files, a failed write), and the projection of a
// sample onto the wall, the dock and the LED.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include "Core/TempDir.h"
#include "LevelTools/Matrix.h"
#include "LevelTools/PlumbBobCalibration.h"
#include "LevelTools/PlumbBobCalibrationFile.h"
#include "LevelTools/PlumbBobProjection.h"
#include "Platform/Core/AtomicFile.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;

// ---- matrix ----

TEST(MatrixTest, ProductsAndShapes) {
  const double row[4] = {1, 2, 3, 1};
  double m[16];
  for (int i = 0; i < 16; ++i) m[i] = i + 1;
  const auto v = Matrix::withElements(row, 1, 4);
  const auto q = Matrix::withElements(m, 4, 4);
  ASSERT_TRUE(v && q);
  const auto p = v->multiply(*q);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->rows(), 1u);
  EXPECT_EQ(p->columns(), 4u);
  // Column j: 1·(j+1) + 2·(j+5) + 3·(j+9) + 1·(j+13).
  for (std::uint32_t j = 0; j < 4; ++j) EXPECT_EQ(p->at(0, j), 7.0 * j + 1 + 10 + 27 + 13);
  EXPECT_FALSE(q->multiply(*v));
  for (auto [r, c] : {std::pair{0u, 4u}, {4u, 0u}, {0u, 0u}}) {
    EXPECT_FALSE(Matrix::withRows(r, c));
    EXPECT_FALSE(Matrix::withElements(m, r, c));
  }
  EXPECT_FALSE(Matrix::withRows(1u << 20, 1u << 20));
  // The values come back in their order.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(q->elements()[i], i + 1);
  const auto zeros = Matrix::withRows(2, 3);
  ASSERT_TRUE(zeros);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(zeros->elements()[i], 0);
}

// ---- calibration ----

std::array<double, 4> project(double x, double y, double z, const Matrix& q) {
  const double v[4] = {x, y, z, 1};
  const auto p = Matrix::withElements(v, 1, 4)->multiply(q);
  return {p->at(0, 0), p->at(0, 1), p->at(0, 2), p->at(0, 3)};
}

TEST(PlumbBobCalibrationTest, UprightGivesTheMirroredIdentity) {
  // g = (0, −1, 0): c = 1, s = t = 0, k = 0, R = I; e1 = (1, 0, 0), e2 = (0, −1, 0), e3 = (0, 0, 1).
  const auto q = PlumbBobCalibration::matrixFor(0, -0.98, 0);
  ASSERT_TRUE(q);
  const double expected[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, -0.98, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(q->elements()[i], expected[i], 1e-12) << i;
  // A later sample v projects to (v_x − a_x, a_y − v_y, v_z − a_z, 1).
  const auto p = project(0.1, -0.9, 0.2, *q);
  EXPECT_NEAR(p[0], 0.1, 1e-12);
  EXPECT_NEAR(p[1], -0.98 + 0.9, 1e-12);
  EXPECT_NEAR(p[2], 0.2, 1e-12);
  EXPECT_EQ(p[3], 1);
}

TEST(PlumbBobCalibrationTest, TheCalibrationSampleProjectsToTheOrigin) {
  const double samples[][3] = {
      {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0},
      {0.3, -0.9, 0.2}, {-0.5, -0.5, -0.7}, {0.02, 0.99, -0.1}, {0.6, 0.1, -0.78},
      // a hair off (0, ∓1, 0): c may round past ±1
      {1e-9, -1, 1e-9}, {-3e-10, 1.0000000001, 0}, {0, -0.9999999999999999, 1e-17},
  };
  for (const auto& a : samples) {
    SCOPED_TRACE(::testing::Message() << a[0] << " " << a[1] << " " << a[2]);
    const auto q = PlumbBobCalibration::matrixFor(a[0], a[1], a[2]);
    ASSERT_TRUE(q);
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(std::isfinite(q->elements()[i])) << i;
    const auto p = project(a[0], a[1], a[2], *q);
    EXPECT_NEAR(p[0], 0, 1e-9);
    EXPECT_NEAR(p[1], 0, 1e-9);
    EXPECT_NEAR(p[2], 0, 1e-9);
    EXPECT_EQ(p[3], 1);
  }
  // Before the first sample there is nothing to calibrate on.
  EXPECT_FALSE(PlumbBobCalibration::matrixFor(0, 0, 0));
  EXPECT_FALSE(PlumbBobCalibration::matrixFor(std::nan(""), 0, -1));
}

// ---- file ----

template <class T>
T field(const std::string& bytes, std::size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);  // the test machine is little-endian too
  return v;
}

PlumbBobCalibration sampleCalibration() {
  return *PlumbBobCalibration::take(0.3, -0.9, 0.2, 0.25f, -1.5f, 3.0f, 3);
}

TEST(PlumbBobCalibrationFileTest, WritesItsFieldsInOrder) {
  TempDir dir;
  const std::string path = dir.path() + "/" + PlumbBobCalibrationFile::kFileName;
  const PlumbBobCalibration c = sampleCalibration();
  ASSERT_TRUE(PlumbBobCalibrationFile::save(path, c));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 152u);
  EXPECT_EQ(field<std::uint32_t>(bytes, 0), 4u);
  EXPECT_EQ(field<std::uint32_t>(bytes, 4), 4u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(field<double>(bytes, 8 + 8 * i), c.q.elements()[i]) << i;
  EXPECT_EQ(field<float>(bytes, 136), 0.25f);
  EXPECT_EQ(field<float>(bytes, 140), -1.5f);
  EXPECT_EQ(field<float>(bytes, 144), 3.0f);
  EXPECT_EQ(field<std::int32_t>(bytes, 148), 3);
  EXPECT_EQ(PlumbBobCalibrationFile::load(path), c);
}

TEST(PlumbBobCalibrationFileTest, AnythingButAWholeAffineFileGivesTheDefault) {
  const std::string good = PlumbBobCalibrationFile::encode(sampleCalibration());
  auto withCounts = [&](std::uint32_t r, std::uint32_t c) {
    std::string b = good;
    std::memcpy(b.data(), &r, 4);
    std::memcpy(b.data() + 4, &c, 4);
    return b;
  };
  auto withElement = [&](int i, double v) {
    std::string b = good;
    std::memcpy(b.data() + 8 + 8 * i, &v, 8);
    return b;
  };
  auto withAngle = [&](float v) {
    std::string b = good;
    std::memcpy(b.data() + 140, &v, 4);
    return b;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"counts 2 and 8", withCounts(2, 8)},
      {"counts 5 and 5", withCounts(5, 5)},
      {"counts 0 and 4", withCounts(0, 4)},
      {"a no-number element", withElement(5, nan)},
      {"an endless element", withElement(12, std::numeric_limits<double>::infinity())},
      {"last column not (0, 0, 0, 1)", withElement(15, 0)},
      {"a projective column", withElement(7, 0.5)},
      {"a no-number angle", withAngle(std::numeric_limits<float>::quiet_NaN())},
      {"empty", ""},
  };
  // A cut inside any field.
  for (std::size_t n : {1u, 4u, 7u, 8u, 12u, 135u, 136u, 139u, 147u, 148u, 151u}) {
    cases.push_back({"cut", good.substr(0, n)});
  }
  TempDir dir;
  const std::string path = dir.path() + "/calib";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.what << " " << c.bytes.size());
    EXPECT_FALSE(PlumbBobCalibrationFile::decode(c.bytes));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(PlumbBobCalibrationFile::load(path), PlumbBobCalibration::defaults());
  }
  // Missing: the default, and no file is made.
  std::filesystem::remove(path);
  EXPECT_EQ(PlumbBobCalibrationFile::load(path), PlumbBobCalibration::defaults());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PlumbBobCalibrationFileTest, AFailedWriteKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.path() + "/" + PlumbBobCalibrationFile::kFileName;
  const PlumbBobCalibration old = sampleCalibration();
  ASSERT_TRUE(PlumbBobCalibrationFile::save(path, old));
  for (auto step : {core::AtomicFile::Step::Write, core::AtomicFile::Step::Rename}) {
    core::AtomicFile::setStepHookForTesting([step](core::AtomicFile::Step s) { return s == step ? ENOSPC : 0; });
    EXPECT_FALSE(PlumbBobCalibrationFile::save(path, PlumbBobCalibration::defaults()));
    core::AtomicFile::setStepHookForTesting({});
    EXPECT_EQ(PlumbBobCalibrationFile::load(path), old);
    EXPECT_EQ(std::filesystem::file_size(path), 152u);
  }
}

// ---- projection ----

// The bundle's plumb-bob room: an 84-point spot with a 16-point dot (R = 38), a 180 × 60 dock
// ellipse with the perspective origin 10 above its centre, the bob hanging 300 points.
PlumbBobGeometry room() { return {84, 16, 180, 60, 10, 300}; }
constexpr float kR = 84 / 2 - 16 / 4;

TEST(PlumbBobProjectionTest, TheCalibrationSampleSitsInTheMiddle) {
  const double a[3] = {0.2, -0.95, 0.1};
  const PlumbBobAngles at = PlumbBobProjection::angles(a[0], a[1], a[2]);
  const auto c = PlumbBobCalibration::take(a[0], a[1], a[2], at.oxy, at.ozy, at.ozx, 1);
  ASSERT_TRUE(c);
  const PlumbBobPlacement p = PlumbBobProjection::place(a[0], a[1], a[2], c->q, 1.0f, room());
  EXPECT_NEAR(p.fx, 0, 1e-5);
  EXPECT_NEAR(p.fz, 0, 1e-5);
  EXPECT_NEAR(p.distance, 0, 1e-5);
  EXPECT_FALSE(p.outside);
  EXPECT_NEAR(p.phi, 0, 1e-6);
  EXPECT_NEAR(p.rho, 300, 1e-4);
  EXPECT_NEAR(p.scale, 1, 1e-6);
  const PlumbBobReadout r = PlumbBobProjection::readout(at, *c, 0);
  EXPECT_EQ(r.xText, "0.0");
  EXPECT_EQ(r.yText, "0.0");
  EXPECT_EQ(r.unitText, "~");
}

TEST(PlumbBobProjectionTest, WorkedTiltFromUpright) {
  // Calibrated upright (a = (0, −1, 0)), then tilted: v = (sin 5°, −cos 5°·cos 3°, cos 5°·sin 3°).
  // (v, 1)·Q = (v_x, a_y − v_y, v_z, 1): X = sin 5° = 0.087156, Z = cos 5°·sin 3° = 0.052137.
  // At σ = 90°: the wall dot (R = 38) moves by (38·X, 38·Z) = (3.3119, 1.9812); r = 3.8593.
  // Dock: a = 90, h = 30, Z > 0 so v = 30 + 10 = 40: dx = −90·X = −7.844, dz = Z·40²/30 = 2.7806;
  // (−7, −7) is inside, so φ = atan2(−7.844, 302.781) = −0.025901 and ρ = 302.882.
  const auto q = PlumbBobCalibration::matrixFor(0, -1, 0);
  const double v[3] = {std::sin(5 * kRad), -std::cos(5 * kRad) * std::cos(3 * kRad), std::cos(5 * kRad) * std::sin(3 * kRad)};
  const PlumbBobPlacement p = PlumbBobProjection::place(v[0], v[1], v[2], *q, static_cast<float>(kPi / 2), room());
  EXPECT_NEAR(p.x, 0.087156, 1e-6);
  EXPECT_NEAR(p.z, 0.052137, 1e-6);
  EXPECT_NEAR(p.fx, 3.3119, 1e-3);
  EXPECT_NEAR(p.fz, 1.9812, 1e-3);
  EXPECT_NEAR(p.distance, 3.8593, 1e-3);
  EXPECT_NEAR(p.dx, -7.8440, 1e-3);
  EXPECT_NEAR(p.dz, 2.7806, 1e-3);
  EXPECT_FALSE(p.outside);
  EXPECT_NEAR(p.phi, -0.025901, 1e-5);
  EXPECT_NEAR(p.rho, 302.882, 1e-2);
}

TEST(PlumbBobProjectionTest, WallDotHeldOnTheRimAndSensitivityScales) {
  const auto q = PlumbBobCalibration::matrixFor(0, -1, 0);
  // X = 0.5 at 90°: 19 points; at 15° 1/sin 15° ≈ 3.86 times as far.
  const PlumbBobPlacement at90 = PlumbBobProjection::place(0.5, -1, 0, *q, static_cast<float>(kPi / 2), room());
  const PlumbBobPlacement at15 = PlumbBobProjection::place(0.1, -1, 0, *q, static_cast<float>(15 * kRad), room());
  EXPECT_NEAR(at90.fx, 0.5 * kR, 1e-4);
  EXPECT_NEAR(at15.fx, 0.1 * kR / std::sin(15 * kRad), 1e-3);
  EXPECT_NEAR(at15.fx / 0.1 / (at90.fx / 0.5), 3.8637, 1e-3);
  // Far past the rim: held at R along the same direction; mR keeps the whole length.
  const PlumbBobPlacement far = PlumbBobProjection::place(-0.6, -1, 0.8, *q, static_cast<float>(15 * kRad), room());
  EXPECT_NEAR(std::hypot(far.fx, far.fz), kR, 1e-3);
  EXPECT_LT(far.fx, 0);
  EXPECT_GT(far.fz, 0);
  EXPECT_NEAR(far.fx / far.fz, -0.6 / 0.8, 1e-4);
  EXPECT_NEAR(far.distance, kR / std::sin(15 * kRad), 1e-2);
  // A damaged sensitivity reads as 1 rad.
  for (float s : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    const PlumbBobPlacement d = PlumbBobProjection::place(0.1, -1, 0, *q, s, room());
    EXPECT_NEAR(d.fx, 0.1 * kR / std::sin(1.0), 1e-3) << s;
    EXPECT_TRUE(std::isfinite(d.scale)) << s;
  }
}

TEST(PlumbBobProjectionTest, OutsideTheDockTheSwingStopsOnTheEllipse) {
  const auto q = PlumbBobCalibration::matrixFor(0, -1, 0);
  const PlumbBobGeometry g = room();
  const PlumbBobPlacement p = PlumbBobProjection::place(0.9, -1, 0.6, *q, static_cast<float>(kPi / 2), g);
  ASSERT_TRUE(p.outside);
  // On the ellipse of semi-axes 90 and 30 ...
  EXPECT_NEAR(p.xe * p.xe / (90.0 * 90) + p.ye * p.ye / (30.0 * 30), 1, 1e-9);
  // ... along the ray through (dx, dz).
  EXPECT_NEAR(p.xe * p.dz - p.ye * p.dx, 0, 1e-6);
  EXPECT_GT(p.xe * p.dx, 0);
  EXPECT_NEAR(p.phi, std::atan2(p.xe, 300 + 10 + p.ye), 1e-6);
  EXPECT_NEAR(p.rho, std::hypot(p.xe, 300 + 10 + p.ye), 1e-6);
}

TEST(PlumbBobProjectionTest, EllipseTestOnWholePoints) {
  struct Case {
    std::int64_t A, B, x, y;
    bool outside;
  };
  const Case cases[] = {
      {90, 30, 0, 0, false},  {90, 30, 89, 0, false}, {90, 30, 91, 0, true},  {90, 30, 0, 29, false},
      {90, 30, 0, 31, true},  {90, 30, 64, 21, false}, {90, 30, 64, 22, true},
      // A tall ellipse takes its foci on its long axis.
      {30, 90, 0, 89, false}, {30, 90, 0, 91, true},  {30, 90, 31, 0, true},
      // The centre is inside even when the ellipse has no size.
      {0, 0, 0, 0, false},    {0, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlumbBobProjection::outsideEllipse(c.A, c.B, c.x, c.y), c.outside)
        << c.A << " " << c.B << " (" << c.x << ", " << c.y << ")";
  }
}

TEST(PlumbBobProjectionTest, TheOrientationPicksThePair) {
  // From the calibration's angles, a sample whose three angles each moved on: by 0.1, 0.2, 0.3.
  PlumbBobCalibration c = PlumbBobCalibration::defaults();
  c.angleOxy = 1.0f;
  c.angleOzy = 2.0f;
  c.angleOzx = 3.0f;
  const PlumbBobAngles now{1.1f, 2.2f, 3.3f};
  struct Case {
    std::int32_t orientation;
    float x, y;
  };
  const Case cases[] = {{1, -0.1f, 0.2f}, {2, -0.1f, 0.2f}, {3, -0.1f, -0.3f}, {4, -0.1f, -0.3f},
                        {5, -0.3f, 0.2f}, {6, -0.3f, 0.2f}, {0, 0, 0},          {9, 0, 0}};
  for (const Case& k : cases) {
    c.orientation = k.orientation;
    const PlumbBobReadout r = PlumbBobProjection::readout(now, c, 0);
    EXPECT_NEAR(r.x, k.x, 1e-5) << k.orientation;
    EXPECT_NEAR(r.y, k.y, 1e-5) << k.orientation;
  }
  // Across ±180°: a departure of 0.1 over the turn reads 0.1, not 2π − 0.1.
  c.orientation = 3;
  c.angleOzx = static_cast<float>(kPi - 0.05);
  const PlumbBobReadout wrapped = PlumbBobProjection::readout({1.0f, 2.0f, static_cast<float>(-kPi + 0.05 + 2 * kPi)}, c, 0);
  EXPECT_NEAR(wrapped.y, -0.1, 1e-5);
  c.angleOzx = 0.05f;
  const PlumbBobReadout below = PlumbBobProjection::readout({1.0f, 2.0f, static_cast<float>(2 * kPi - 0.05)}, c, 0);
  EXPECT_NEAR(below.y, 0.1, 1e-5);
  // Slope in percent.
  c.orientation = 1;
  c.angleOxy = c.angleOzy = 0;
  const PlumbBobReadout slope = PlumbBobProjection::readout({static_cast<float>(2 * kPi - 0.1), 0.2f, 0}, c, 3);
  EXPECT_EQ(slope.unitText, "%");
  EXPECT_EQ(slope.xText, "10.0");
  EXPECT_EQ(slope.yText, "20.3");
}

}  // namespace
