// A mail as the program composes it: recipients, subject, plain-text body and attachments.
#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Value.h"

namespace core {

struct MailAttachment {
  std::string fileName;
  std::string mimeType;
  Data bytes;
};

struct MailMessage {
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  bool bodyIsHtml = false;
  std::vector<MailAttachment> attachments;
};

// How a send ended: handed to the desktop's mail client, kept in the outbox only, or not at all.
enum class MailDelivery { Sent, Saved, Failed };

}  // namespace core
