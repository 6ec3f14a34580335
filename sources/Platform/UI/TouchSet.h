// The touches of one delivery (the mouse is one finger, but views are written for a set).
#pragma once

#include <memory>
#include <vector>

#include "Platform/UI/Touch.h"

namespace ui {

class TouchSet {
 public:
  TouchSet() = default;
  explicit TouchSet(std::vector<std::shared_ptr<Touch>> touches) : mTouches(std::move(touches)) {}

  std::size_t size() const { return mTouches.size(); }
  bool empty() const { return mTouches.empty(); }
  // Any one of them (the first); nullptr when empty.
  const Touch* anyObject() const { return mTouches.empty() ? nullptr : mTouches.front().get(); }
  bool contains(const Touch* t) const {
    for (auto& x : mTouches) {
      if (x.get() == t) return true;
    }
    return false;
  }
  void add(std::shared_ptr<Touch> t) { mTouches.push_back(std::move(t)); }
  const std::vector<std::shared_ptr<Touch>>& items() const { return mTouches; }

  class Iterator {
   public:
    explicit Iterator(std::vector<std::shared_ptr<Touch>>::const_iterator it) : mIt(it) {}
    const Touch& operator*() const { return **mIt; }
    const Touch* operator->() const { return mIt->get(); }
    Iterator& operator++() {
      ++mIt;
      return *this;
    }
    bool operator==(const Iterator& o) const { return mIt == o.mIt; }

   private:
    std::vector<std::shared_ptr<Touch>>::const_iterator mIt;
  };
  Iterator begin() const { return Iterator(mTouches.begin()); }
  Iterator end() const { return Iterator(mTouches.end()); }

 private:
  std::vector<std::shared_ptr<Touch>> mTouches;
};

}  // namespace ui
