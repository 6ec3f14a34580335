// The outbox folder: each mail is kept as a new .eml file, its attachments in a folder beside it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/MailMessage.h"

namespace dev {

class MailOutbox {
 public:
  struct Saved {
    std::string messagePath;
    std::vector<std::string> attachmentPaths;
  };

  explicit MailOutbox(std::string folder) : mFolder(std::move(folder)) {}

  // Writes the message under a name no other mail has ("mail-YYYYMMDD-HHMMSS-N.eml") and its
  // attachments into "mail-...-N.attachments/"; nullopt when anything cannot be written (what
  // was written is left for the user to see).
  std::optional<Saved> save(const core::MailMessage& message, double wallTime) const;
  const std::string& folder() const { return mFolder; }

 private:
  std::string mFolder;
};

}  // namespace dev
