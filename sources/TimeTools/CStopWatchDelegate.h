// What a stopwatch tells its owner: the running total, about a hundred times a second.
#pragma once

class CStopWatch;

class CStopWatchDelegate {
 public:
  virtual ~CStopWatchDelegate() = default;
  virtual void stopWatch(CStopWatch& stopWatch, double elapsedSeconds) {}
};
