// Orvanta's command line: picks the desktop or the headless host.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("orvanta %s\n", ORVANTA_VERSION);
      return 0;
    }
  }
  std::printf("orvanta %s\n", ORVANTA_VERSION);
  return 0;
}
