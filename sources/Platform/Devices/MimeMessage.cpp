// MIME rendering by hand: the format is small and fixed, and every header is checked here.
#include "Platform/Devices/MimeMessage.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <random>

#include "Platform/Core/Format.h"
#include "Platform/Core/Utf8.h"

namespace dev {

namespace {

// Turns a mail message into the text of an .eml file. makeEnvelope produces the values that vary
// between messages (date, message id, boundary), and render combines them with the message, so the
// same message and envelope give the same text. Header values pass through oneLine, directly or
// inside encodeHeaderText and safeFileName, before they are written. Body and attachment bytes go
// through base64Lines. A message without attachments is a single text part; otherwise the body
// comes first in a multipart, followed by the attachments in order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Appends to `out` without line breaks. Three bytes make four characters; a remainder of one byte
// gives two characters and "==", and two bytes give three and "=". For example "Man" becomes
// "TWFu", "Ma" becomes "TWE=" and "M" becomes "TQ==". Empty input adds nothing.
void appendBase64(std::string& out, std::string_view in) {
  std::size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                       (static_cast<unsigned char>(in[i + 1]) << 8) | static_cast<unsigned char>(in[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i + 1 == in.size()) {
    const unsigned v = static_cast<unsigned char>(in[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    const unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
}

// Keeps a value from ending its header line early: a CR LF inside it turns into two spaces.
// Replacing single bytes cannot damage a multi-byte character, because all bytes of such a
// sequence are 0x80 or above.
std::string oneLine(std::string_view text) {
  std::string s = core::sanitizeUtf8(text);
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = ' ';
  }
  return s;
}

std::string randomHex(int digits) {
  static std::atomic<unsigned> counter{0};
  std::random_device device;
  // The counter makes the seed differ between calls in one run even if the random device were to
  // repeat its values.
  std::mt19937_64 gen((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ counter.fetch_add(1));
  std::string out;
  for (int i = 0; i < digits; ++i) out += "0123456789abcdef"[gen() & 15];
  return out;
}

// The view borrows the bytes of `d`, so it must not outlive it.
std::string_view asText(const core::Data& d) {
  return {reinterpret_cast<const char*>(d.data()), d.size()};
}

}  // namespace

std::string MimeMessage::base64Lines(std::string_view bytes) {
  std::string out;
  // 57 bytes encode to exactly 76 characters, 78 with CRLF. As 57 is a multiple of three, padding
  // can appear only in the last line.
  out.reserve(bytes.size() / 57 * 78 + 80);
  for (std::size_t at = 0; at < bytes.size(); at += 57) {
    appendBase64(out, bytes.substr(at, 57));
    out += "\r\n";
  }
  return out;
}

std::string MimeMessage::encodeHeaderText(std::string_view text) {
  const std::string s = oneLine(text);
  bool plain = true;
  for (char c : s) plain = plain && static_cast<unsigned char>(c) < 0x80;
  // "=?" could be read as the start of an encoded word, so such text is encoded too.
  if (plain && s.find("=?") == std::string::npos) return s;
  // Encoded words of at most 75 characters, never splitting a UTF-8 sequence.
  std::string out;
  std::size_t at = 0;
  while (at < s.size()) {
    // 45 bytes become 60 base64 characters, 72 with the 12 of the markers around them. If byte 45
    // continues a character that began at byte 44, the word ends at 44 and the next one starts
    // with the whole character.
    std::size_t end = std::min(s.size(), at + 45);
    while (end < s.size() && end > at && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    // Decoders drop the space between neighbouring encoded words, so the pieces join up without a
    // gap.
    if (!out.empty()) out += ' ';
    out += "=?UTF-8?B?";
    appendBase64(out, std::string_view(s).substr(at, end - at));
    out += "?=";
    at = end;
  }
  return out;
}

std::string MimeMessage::dateText(double wallTime) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t t = static_cast<std::time_t>(wallTime);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The sign is split off first so that hours and minutes are both taken from a positive number:
  // -12600 seconds is -210 minutes, printed as "-0330".
  const long offset = tm.tm_gmtoff / 60;
  const long absOffset = offset < 0 ? -offset : offset;
  return core::format("%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[tm.tm_wday % 7], tm.tm_mday,
                      kMonths[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec,
                      offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
}

// Replaces quotes and separators, then strips leading dots, spaces and dashes, so "../a" becomes
// "_a". A name with nothing left becomes "attachment".
std::string MimeMessage::safeFileName(std::string_view name) {
  std::string s = oneLine(name);
  for (char& c : s) {
    if (c == '"' || c == '\\' || c == '/') c = '_';
  }
  while (!s.empty() && (s.front() == '.' || s.front() == ' ' || s.front() == '-')) s.erase(s.begin());
  if (s.empty()) s = "attachment";
  return s;
}

MimeMessage::Envelope MimeMessage::makeEnvelope(double wallTime) {
  Envelope e;
  e.date = dateText(wallTime);
  e.messageId = core::format("%lld.%s@orvanta.localhost", static_cast<long long>(wallTime), randomHex(16).c_str());
  e.boundary = "=_orvanta_" + randomHex(24);
  return e;
}

std::string MimeMessage::render(const core::MailMessage& message, const Envelope& envelope) {
  std::string out;
  // Only an estimate to save reallocations; the string still grows if it falls short.
  std::size_t size = message.body.size() * 4 / 3 + 1024;
  for (const auto& a : message.attachments) size += a.bytes.size() * 4 / 3 + a.bytes.size() / 38 + 512;
  out.reserve(size);
  auto header = [&](const char* name, const std::string& value) {
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
  };
  header("Date", oneLine(envelope.date));
  header("Message-ID", "<" + oneLine(envelope.messageId) + ">");
  std::string to;
  for (const auto& address : message.to) {
    // Cleaned before the test so that an empty address adds no stray comma. If no address remains,
    // the To header is left out altogether.
    const std::string a = oneLine(address);
    if (a.empty()) continue;
    if (!to.empty()) to += ", ";
    to += encodeHeaderText(a);
  }
  if (!to.empty()) header("To", to);
  header("Subject", encodeHeaderText(message.subject));
  header("MIME-Version", "1.0");
  header("X-Unsent", "1");
  const std::string textType = message.bodyIsHtml ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8";
  const std::string body = core::sanitizeUtf8(message.body);
  if (message.attachments.empty()) {
    header("Content-Type", textType);
    header("Content-Transfer-Encoding", "base64");
    // The empty line ends the headers; whatever follows it is content.
    out += "\r\n";
    out += base64Lines(body);
    return out;
  }
  // The boundary goes through oneLine once and this copy is used everywhere, since the declared
  // value and the delimiter lines must match exactly. Base64 text contains no '-', so no content
  // line can look like a delimiter.
  const std::string boundary = oneLine(envelope.boundary);
  header("Content-Type", "multipart/mixed; boundary=\"" + boundary + "\"");
  out += "\r\nThis is a multi-part message in MIME format.\r\n";
  out += "--" + boundary + "\r\n";
  header("Content-Type", textType);
  header("Content-Transfer-Encoding", "base64");
  out += "\r\n";
  out += base64Lines(body);
  for (const auto& a : message.attachments) {
    const std::string name = safeFileName(a.fileName);
    std::string type = oneLine(a.mimeType);
    // A quote or semicolon would disturb the name parameter appended below, so such a type falls
    // back to the generic one.
    if (type.empty() || type.find_first_of("\";") != std::string::npos) type = "application/octet-stream";
    out += "--" + boundary + "\r\n";
    header("Content-Type", type + "; name=\"" + name + "\"");
    header("Content-Disposition", "attachment; filename=\"" + name + "\"");
    header("Content-Transfer-Encoding", "base64");
    out += "\r\n";
    out += base64Lines(asText(a.bytes));
  }
  // The trailing "--" marks the end of the last part.
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace dev
