// Saving a mail: the name is claimed with O_EXCL, so two mails in one second never collide.
#include "Platform/Devices/MailOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/MimeMessage.h"

namespace dev {

std::optional<MailOutbox::Saved> MailOutbox::save(const core::MailMessage& message, double wallTime) const {
  if (mFolder.empty() || !core::Paths::makeFolders(mFolder)) return std::nullopt;
  const std::time_t t = static_cast<std::time_t>(wallTime);
  std::tm tm{};
  localtime_r(&t, &tm);
  const std::string stem = core::format("mail-%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                                        tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  std::string base;
  // Tries the suffixes 1 to 9999 for this second and stops at the first name it can claim.
  for (int n = 1; n < 10000 && base.empty(); ++n) {
    const std::string candidate = mFolder + "/" + stem + "-" + std::to_string(n);
    // O_EXCL makes creation fail if the name exists, so testing and claiming are one step. The
    // empty file then holds the name until the text replaces it; mode 0600 keeps it to the owner.
    const int fd = ::open((candidate + ".eml").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      // EEXIST only means the next number is worth trying. Any other error, such as a folder
      // without write permission, ends the save at once.
      base = candidate;
    } else if (errno != EEXIST) {
      return std::nullopt;
    }
  }
  if (base.empty()) return std::nullopt;

  Saved saved;
  saved.messagePath = base + ".eml";
  if (!message.attachments.empty()) {
    const std::string folder = base + ".attachments";
    // A folder already there under this name is used as it is.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    for (const auto& a : message.attachments) {
      // The file name comes from the message, so it is cleaned and then confined to the folder; a
      // path that is refused fails the whole save.
      auto path = core::Paths::confine(folder, MimeMessage::safeFileName(a.fileName));
      if (!path || !core::AtomicFile::write(*path, a.bytes)) return std::nullopt;
      saved.attachmentPaths.push_back(*path);
    }
  }
  // The message text goes last, so a failed attachment leaves the claimed .eml empty.
  const std::string text = MimeMessage::render(message, MimeMessage::makeEnvelope(wallTime));
  if (!core::AtomicFile::write(saved.messagePath, text)) return std::nullopt;
  return saved;
}

}  // namespace dev
