// An address opener for tests: records what it is asked to open and answers as told.
#pragma once

#include <string>
#include <vector>

#include "Platform/Devices/UrlOpener.h"

namespace dev {

class FakeUrlOpener final : public UrlOpener {
 public:
  bool openURL(const std::string& url) override;

  // Addresses that were accepted and "opened", in order.
  const std::vector<std::string>& opened() const { return mOpened; }
  void clear() { mOpened.clear(); }
  // What openURL answers for an acceptable address (true unless told otherwise).
  void setAnswer(bool answer) { mAnswer = answer; }

 private:
  std::vector<std::string> mOpened;
  bool mAnswer = true;
};

}  // namespace dev
