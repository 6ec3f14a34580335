// Recording address opener.
#include "Platform/Devices/FakeUrlOpener.h"

namespace dev {

bool FakeUrlOpener::openURL(const std::string& url) {
  if (!isAcceptable(url)) return false;
  mOpened.push_back(url);
  return mAnswer;
}

}  // namespace dev
