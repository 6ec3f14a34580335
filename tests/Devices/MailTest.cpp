// The mail account: MIME messages read back as a mail client reads them, the outbox, and the
// hand-over to the desktop client with hostile text as plain arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "Core/TempDir.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Devices/MailOutbox.h"
#include "Platform/Devices/MailService.h"
#include "Platform/Devices/MimeMessage.h"
#include "Platform/Devices/RecordingMailLauncher.h"
#include "Platform/Devices/XdgMailLauncher.h"

namespace {

// Reads base64 independently of the code under test. Characters outside the alphabet are skipped,
// which takes care of line breaks and of the = padding, so a wrapped body can be passed in as it
// stands.
std::string decodeBase64(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  int bits = 0, acc = 0;
  for (char c : text) {
    const int v = value(c);
    if (v < 0) continue;
    acc = (acc << 6) | v;
    bits += 6;
    // Each character brings 6 bits and a byte leaves once 8 are there. For "Zg==", Z is 25 and g
    // is 32: 25 * 64 + 32 = 1632, and shifted right by the 4 spare bits that is 102, the letter f.
    // The spare bits are dropped at the end.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return out;
}

// A small MIME reader: headers up to the blank line, then the body; multipart split by boundary.
struct Part {
  std::map<std::string, std::string> headers;
  std::string body;
};

// Lines without ": " are left out of the headers, and a repeated name keeps its last value. If the
// blank line never comes, the body is what follows the last complete line.
Part parsePart(const std::string& text) {
  Part p;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    if (line.empty()) break;
    const auto colon = line.find(": ");
    if (colon != std::string::npos) p.headers[line.substr(0, colon)] = line.substr(colon + 2);
  }
  p.body = text.substr(std::min(at, text.size()));
  return p;
}

// Returns the parts between delimiter lines. A last part with no delimiter after it is dropped, so
// a message that was cut short shows up as a missing part.
std::vector<Part> splitMultipart(const std::string& body, const std::string& boundary) {
  std::vector<Part> parts;
  // The line break belongs to the separator, so the closing delimiter, which has two dashes there,
  // is not taken for the start of a part.
  const std::string sep = "--" + boundary + "\r\n";
  std::size_t at = body.find(sep);
  while (at != std::string::npos) {
    at += sep.size();
    std::size_t next = body.find("--" + boundary, at);
    if (next == std::string::npos) break;
    // The part still carries the line break that precedes the next delimiter. The base64 decoder
    // skips it, so the comparisons of decoded bodies are not affected.
    parts.push_back(parsePart(body.substr(at, next - at)));
    // The closing delimiter is the boundary with two dashes on either side, hence the length plus
    // 4. Otherwise next is the start of another part, and the loop steps over its separator.
    if (body.compare(next, boundary.size() + 4, "--" + boundary + "--") == 0) break;
    at = next;
  }
  return parts;
}

std::string boundaryOf(const std::string& contentType) {
  const auto b = contentType.find("boundary=\"");
  if (b == std::string::npos) return {};
  const auto e = contentType.find('"', b + 10);
  // The text boundary=" is 10 characters long, so the value starts at b + 10 and ends before the
  // next quote.
  return contentType.substr(b + 10, e - b - 10);
}

core::Data bytesOf(const std::string& s) { return core::Data(s.begin(), s.end()); }

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which then fails the comparison in the calling test.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(MimeMessageTest, Base64MatchesTheStandardVectorsAndWrapsAt76) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg==\r\n"}, {"fo", "Zm8=\r\n"}, {"foo", "Zm9v\r\n"}, {"foob", "Zm9vYg==\r\n"},
      {"fooba", "Zm9vYmE=\r\n"}, {"foobar", "Zm9vYmFy\r\n"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(dev::MimeMessage::base64Lines(in), out) << in;
  // 1000 bytes make 334 groups of four, 1336 characters: 17 full lines of 76 and a last one of 44.
  // This exercises both the wrapping and the padding.
  std::string big(1000, '\xff');
  const std::string lines = dev::MimeMessage::base64Lines(big);
  std::istringstream in(lines);
  std::string line;
  std::string joined;
  while (std::getline(in, line)) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\r');
    // getline removes the line feed but leaves the carriage return, so the limit is 76 + 1. The
    // carriage returns also end up in joined, where the decoder skips them.
    EXPECT_LE(line.size(), 77u);
    joined += line;
  }
  EXPECT_EQ(decodeBase64(joined), big);
}

// A carriage return, a line feed and a tab each become one space, which is why the injected Bcc
// stays inside the subject after two spaces. Plain ASCII passes unchanged, except text that begins
// like an encoded word: it is encoded so that a reader does not decode it by mistake.
TEST(MimeMessageTest, HeaderTextStaysOnOneLineAndEncodesWhatIsNotAscii) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Seismometer recorded data", "Seismometer recorded data"},
      {"evil\r\nBcc: victim@example.com", "evil  Bcc: victim@example.com"},
      {"tab\there", "tab here"},
      {"caf\xC3\xA9", "=?UTF-8?B?Y2Fmw6k=?="},
      {"=?looks encoded", "=?UTF-8?B?PT9sb29rcyBlbmNvZGVk?="},
  };
  for (const auto& c : cases) EXPECT_EQ(dev::MimeMessage::encodeHeaderText(c.in), c.out) << c.in;
  // Long non-ASCII text: several words, none over 75 characters, each whole UTF-8.
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "\xC2\xB5T ";
  const std::string encoded = dev::MimeMessage::encodeHeaderText(longText);
  std::istringstream words(encoded);
  std::string decoded;
  for (std::string w; words >> w;) {
    EXPECT_LE(w.size(), 75u);
    ASSERT_EQ(w.rfind("=?UTF-8?B?", 0), 0u);
    // The prefix takes 10 characters and the closing ?= another 2, which leaves size - 12 of
    // base64. The blanks between words are not part of the text; the spaces of the original are
    // inside the encoded words.
    decoded += decodeBase64(w.substr(10, w.size() - 12));
  }
  EXPECT_EQ(decoded, longText.substr(0, longText.size()));
}

TEST(MimeMessageTest, AMessageWithAnAttachmentReadsBack) {
  core::MailMessage m;
  m.to = {"someone@example.com"};
  m.subject = "Seismometer recorded data\r\nX-Injected: 1";
  m.body = "Thanks for using Orvanta!\nData recorded:";
  std::string zipBytes;
  // 7 is odd, so the first 256 steps pass through all byte values, among them zero, carriage
  // return and line feed. An attachment treated as text would not survive this.
  for (int i = 0; i < 300; ++i) zipBytes += static_cast<char>(i * 7);
  m.attachments.push_back({"SeismometerData.zip", "application/zip", bytesOf(zipBytes)});
  // Date, message ID and boundary are passed in, so the result does not depend on the clock and
  // can be compared literally.
  const std::string text = dev::MimeMessage::render(m, {"Sat, 19 Dec 2026 04:35:37 +0000", "1.abc@orvanta.localhost", "BOUNDARY42"});

  // Every line ends in CRLF; no bare LF anywhere.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
    }
  }
  const Part top = parsePart(text);
  EXPECT_EQ(top.headers.at("Date"), "Sat, 19 Dec 2026 04:35:37 +0000");
  EXPECT_EQ(top.headers.at("Message-ID"), "<1.abc@orvanta.localhost>");
  EXPECT_EQ(top.headers.at("X-Unsent"), "1");
  EXPECT_EQ(top.headers.at("To"), "someone@example.com");
  // The two line-break characters turned into two spaces. The next check makes sure that no header
  // of its own came out of the rest.
  EXPECT_EQ(top.headers.at("Subject"), "Seismometer recorded data  X-Injected: 1");
  EXPECT_EQ(top.headers.count("X-Injected"), 0u);
  ASSERT_EQ(boundaryOf(top.headers.at("Content-Type")), "BOUNDARY42");

  const auto parts = splitMultipart(top.body, "BOUNDARY42");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].headers.at("Content-Type"), "text/plain; charset=UTF-8");
  // The body comes back with its bare line feed: base64 carries it unchanged, while the lines of
  // the message itself end in CRLF.
  EXPECT_EQ(decodeBase64(parts[0].body), m.body);
  EXPECT_EQ(parts[1].headers.at("Content-Type"), "application/zip; name=\"SeismometerData.zip\"");
  EXPECT_EQ(parts[1].headers.at("Content-Disposition"), "attachment; filename=\"SeismometerData.zip\"");
  EXPECT_EQ(decodeBase64(parts[1].body), zipBytes);
  EXPECT_NE(text.find("--BOUNDARY42--\r\n"), std::string::npos);
}

TEST(MimeMessageTest, AMessageWithoutAttachmentIsOneTextPart) {
  core::MailMessage m;
  m.subject = "Stopwatch";
  m.body = "Lap 1: 00:01.23\n";
  const Part top = parsePart(dev::MimeMessage::render(m, dev::MimeMessage::makeEnvelope(1798761600)));
  EXPECT_EQ(top.headers.at("Content-Type"), "text/plain; charset=UTF-8");
  // With no recipient the To header is left out altogether rather than written empty.
  EXPECT_EQ(top.headers.count("To"), 0u);
  EXPECT_EQ(decodeBase64(top.body), m.body);
}

// Slashes and quotes become underscores, line-break characters become spaces, and leading dots and
// dashes are removed. So "../../etc/passwd" first turns into ".._.._etc_passwd" and then loses its
// two leading dots. An empty name gets a fixed one, so there is a file to write.
TEST(MimeMessageTest, AttachmentNamesCannotBreakOutOfHeadersOrFolders) {
  const std::pair<const char*, const char*> cases[] = {
      {"SeismometerData.zip", "SeismometerData.zip"}, {"../../etc/passwd", "_.._etc_passwd"},
      {"a\"b\r\n.zip", "a_b  .zip"}, {"", "attachment"}, {"-rf", "rf"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(dev::MimeMessage::safeFileName(in), out) << in;
}

// The shared paths belong to the whole process, so they point into a temporary home for the length
// of a test and are set back afterwards. The member home exists before the constructor body runs
// and outlives the destructor body, so the shared paths do not refer to it once it is gone.
class MailAccountTest : public ::testing::Test {
 protected:
  MailAccountTest() { core::Paths::setShared(core::Paths::underHome(home.path())); }
  ~MailAccountTest() override { core::Paths::setShared(core::Paths::fromEnvironment()); }

  // Folder order is unspecified, so the result is sorted. A folder that cannot be read gives an
  // empty list through the error code instead of an exception.
  std::vector<std::string> outboxFiles(const std::string& suffix) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(core::Paths::shared().outboxFolder(), ec)) {
      const std::string name = e.path().filename().string();
      if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  core::MailMessage recording() const {
    core::MailMessage m;
    m.subject = "Seismometer recorded data";
    m.body = "Thanks for using Orvanta!\nData recorded:";
    m.attachments.push_back({"SeismometerData.zip", "application/zip", bytesOf("PK\x03\x04 zip")});
    return m;
  }

  TempDir home;
};

TEST_F(MailAccountTest, TwoMailsInOneSecondGetTheirOwnFilesAndAttachmentFolders) {
  // Both saves carry the same time, so the time alone cannot make the names differ.
  dev::MailOutbox outbox(core::Paths::shared().outboxFolder());
  const auto a = outbox.save(recording(), 1798761600);
  const auto b = outbox.save(recording(), 1798761600);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->messagePath, b->messagePath);
  EXPECT_EQ(outboxFiles(".eml").size(), 2u);
  ASSERT_EQ(b->attachmentPaths.size(), 1u);
  // The attachment folder sits beside its message: for x.eml it is x.attachments. The .eml added
  // on both sides does not change the comparison.
  EXPECT_EQ(std::filesystem::path(b->attachmentPaths[0]).parent_path().string() + ".eml",
            b->messagePath.substr(0, b->messagePath.size() - 4) + ".attachments.eml");
  EXPECT_EQ(slurp(b->attachmentPaths[0]), "PK\x03\x04 zip");
}

TEST_F(MailAccountTest, CanSendFollowsTheUserDefaultAndTheRunSwitch) {
  dev::MailService mail(nullptr);
  core::UserDefaults& defaults = core::UserDefaults::standard();
  // The defaults are shared too, so the key is removed first and again at the end. With no value
  // stored, mail counts as available.
  defaults.remove(dev::MailService::kCanSendMailKey);
  EXPECT_TRUE(mail.canSendMail());
  defaults.setBool(dev::MailService::kCanSendMailKey, false);
  EXPECT_FALSE(mail.canSendMail());
  defaults.setBool(dev::MailService::kCanSendMailKey, true);
  EXPECT_TRUE(mail.canSendMail());
  // The switch for this run wins over the stored true and does not need the default to be changed.
  mail.setAccountDisabledForRun(true);
  EXPECT_FALSE(mail.canSendMail());
  defaults.remove(dev::MailService::kCanSendMailKey);
}

TEST_F(MailAccountTest, SendSavesThenHandsOverAndReportsTheClientsAnswer) {
  core::ManualClock clock;
  core::RunLoop loop(clock);
  // Without a launcher the mail ends as Saved; with one, exit status 0 means Sent and 3 means
  // Failed.
  struct Case {
    bool withLauncher;
    int exitStatus;
    core::MailDelivery expected;
  } cases[] = {{false, 0, core::MailDelivery::Saved},
               {true, 0, core::MailDelivery::Sent},
               {true, 3, core::MailDelivery::Failed}};
  std::size_t saved = 0;
  for (const auto& c : cases) {
    auto launcher = std::make_shared<dev::RecordingMailLauncher>();
    launcher->setExitStatus(c.exitStatus);
    dev::MailService mail(c.withLauncher ? launcher : nullptr);
    std::optional<core::MailDelivery> got;
    mail.send(recording(), 1798761600, [&](core::MailDelivery d) { got = d; });
    // The loop is run before the check because the answer may be delivered through it rather than
    // from within send.
    loop.runUntilIdle();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.expected);
    // The message is kept whatever the client said.
    EXPECT_EQ(outboxFiles(".eml").size(), ++saved);
    if (c.withLauncher) {
      ASSERT_EQ(launcher->handedOver().size(), 1u);
      EXPECT_EQ(launcher->handedOver()[0].subject, "Seismometer recorded data");
      ASSERT_EQ(launcher->handedOver()[0].attachmentPaths.size(), 1u);
    }
  }
}

TEST_F(MailAccountTest, AnOutboxThatCannotBeWrittenFailsAtOnce) {
  // A file where the outbox folder should be.
  const std::string folder = core::Paths::shared().outboxFolder();
  // remove_all clears whatever may be at the path first, so that a plain file can take the
  // folder's name.
  std::filesystem::remove_all(folder);
  TempDir::write(folder, "not a folder");
  std::optional<core::MailDelivery> got;
  dev::MailService(std::make_shared<dev::RecordingMailLauncher>())
      .send(recording(), 1798761600, [&](core::MailDelivery d) { got = d; });
  // No run loop exists in this test, so the failure must have been reported before send returned.
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, core::MailDelivery::Failed);
}

TEST_F(MailAccountTest, TheDesktopClientGetsHostileTextAsSingleArguments) {
  // A stand-in xdg-email that writes each argument on its own line and exits 3.
  const std::string script = home.file("xdg-email");
  const std::string log = home.file("args.txt");
  // The arguments are written one per line, which shows where each begins and ends. Exit status 3
  // is there to be told apart from plain success.
  TempDir::write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\nexit 3\n");
  ::chmod(script.c_str(), 0700);

  // A real child process has to finish here, so real time is used instead of the manual clock.
  core::SystemClock clock;
  core::RunLoop loop(clock);
  dev::XdgMailLauncher launcher(script);
  dev::MailHandOver h{{"-oProxyCommand=evil", "friend@example.com"}, "; rm -rf ~", "$(reboot)\nline 2", {"/tmp/a b.zip"}};
  std::optional<int> status;
  launcher.handOver(h, [&](int s) { status = s; });
  // Up to 1000 waits of 0.01 s, roughly ten seconds at most, so a script that never ends fails the
  // test instead of hanging it.
  for (int i = 0; i < 1000 && !status; ++i) loop.waitForWork(0.01), loop.runUntilIdle();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 3);
  // The recipient starting with a dash is left out, because the client would read it as an option;
  // the other one comes last, after the options. The shell characters arrive unexpanded, and the
  // body is a single argument that fills two lines because it contains a line break.
  EXPECT_EQ(slurp(log), "--utf8\n--subject\n; rm -rf ~\n--body\n$(reboot)\nline 2\n--attach\n/tmp/a b.zip\nfriend@example.com\n");
}
