// Decoding files into OpenAL buffers, once per path.
#include "Platform/Devices/OpenAlBufferCache.h"

#include "Platform/Devices/SoundFile.h"

namespace dev {

// Looks the file up by its path as spelled and decodes it only on a miss, storing the entry once
// the upload has succeeded.
OpenAlBufferCache::Entry OpenAlBufferCache::get(const std::filesystem::path& file) {
  auto it = mEntries.find(file.native());
  if (it != mEntries.end()) return it->second;

  auto sound = SoundFile::load(file);
  if (!sound) return {};
  // Drops an older error, so the check below judges only alGenBuffers.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return {};
  const ALenum format = sound->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, sound->samples().data(),
               static_cast<ALsizei>(sound->samples().size() * sizeof(std::int16_t)),
               sound->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    // Without this the failed buffer would leak, as no entry records it.
    alDeleteBuffers(1, &buffer);
    return {};
  }
  Entry entry{buffer, sound->duration()};
  mEntries.emplace(file.native(), entry);
  return entry;
}

void OpenAlBufferCache::clear() {
  // OpenAL keeps buffers that are attached to a source, so the sources must go first.
  for (auto& [path, entry] : mEntries) alDeleteBuffers(1, &entry.buffer);
  mEntries.clear();
}

}  // namespace dev
