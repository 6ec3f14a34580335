// The seismometer's paper trace: 150 rows of the history running down from the laser's tip, the
// newest at the top, with optional once-a-second time marks; dragged to browse while stopped,
// tapped to open the action panel.
#pragma once

#include <cstdint>

#include "Common/AccelerationRecord.h"
#include "Platform/UI/View.h"
#include "SensorMeters/SeismometerHistory.h"

class GraphView : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;

  void initInfo();
  void clearGraph();
  void updateHistoryInfo(const AccelerationRecord& sample);
  // The sample's offset in points with the current scale setting.
  static float calculateValueFromAcceleration(const AccelerationRecord& sample);
  static int getSignFromAcceleration(const AccelerationRecord& sample, std::int32_t monitor);
  float getBackgroundPassLength() const { return mBackgroundPassLength; }
  void setLock(bool locked) { mIsLocked = locked; }
  bool isLocked() const { return mIsLocked; }
  void unlock();

  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  void drawHistoryInContext(gfx::Canvas& canvas, const gfx::Rect& bounds) const;

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {}

  const SeismometerHistory& history() const { return mHistory; }

 private:
  SeismometerHistory mHistory;
  float mBackgroundPassLength = 0;
  bool mIsMoved = false;
  bool mIsLocked = false;
};
