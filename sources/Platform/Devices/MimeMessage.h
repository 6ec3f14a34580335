// Writes a mail as a standard MIME message (.eml): encoded headers, base64 body and attachments.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Core/MailMessage.h"

namespace dev {

class MimeMessage {
 public:
  struct Envelope {
    std::string date;       // RFC 5322 date text
    std::string messageId;  // without the angle brackets
    std::string boundary;   // multipart boundary (used only with attachments)
  };

  // The whole message, CRLF line ends, marked unsent so a mail client opens it as a draft.
  static std::string render(const core::MailMessage& message, const Envelope& envelope);
  // An envelope for now: local date, a fresh message id and boundary.
  static Envelope makeEnvelope(double wallTime);

  // A header value on one line: control characters (CR, LF, tabs...) become spaces; text that is
  // not plain ASCII becomes RFC 2047 UTF-8 encoded words.
  static std::string encodeHeaderText(std::string_view text);
  // Base64 in lines of 76 characters, each ended by CRLF.
  static std::string base64Lines(std::string_view bytes);
  // "Sat, 19 Dec 2026 04:35:37 +0000" in the local time zone, English names whatever the locale.
  static std::string dateText(double wallTime);
  // A file name safe inside a quoted header parameter and as a file in a folder.
  static std::string safeFileName(std::string_view name);
};

}  // namespace dev
