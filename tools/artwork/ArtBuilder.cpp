// A picture is drawn again only when its signature changed: the tool itself, the density, the
// manifest entry and the bytes of every SVG it reads all go into it.
#include "ArtBuilder.h"

#include "ArtManifest.h"
#include "ArtRenderer.h"
#include "ContentHash.h"
#include "RenderCache.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace artwork {
namespace {

// Pairs each manifest entry with each density and makes a Job of the pair unless the cache holds
// its signature and the file still exists. Worker threads, the calling thread among them, claim
// jobs through an atomic counter and write results only into the Job they claimed. Once they have
// joined, a single thread updates the cache and the counters, then removes pictures recorded
// earlier that the manifest no longer asks for. A Job's pointers lead into the manifest, which
// run() keeps alive and unchanged.
struct Job {
  const ArtEntry* entry = nullptr;
  const Density* density = nullptr;
  std::string output;
  std::string signature;
  bool ok = false;
  std::string error;
};

// Hashing the running executable means a changed painter or drawing routine invalidates the cached
// signatures, though no manifest entry or SVG changed.
std::string toolSignature() {
  ContentHash h;
  if (!h.addFile("/proc/self/exe")) h.add(std::string_view("unknown tool"));
  return h.hex();
}

std::string signatureOf(const std::string& tool, const ArtEntry& e, const Density& d,
                        const std::filesystem::path& artDir) {
  ContentHash h;
  h.add(tool);
  h.add(static_cast<std::uint64_t>(d.suffix)).add(static_cast<std::uint64_t>(d.scale));
  // The factor is hashed by its exact bits, so even a tiny change to it causes a redraw.
  std::uint64_t factorBits = 0;
  std::memcpy(&factorBits, &d.factor, sizeof factorBits);
  h.add(factorBits);
  h.add(d.folder);
  h.add(e.description);
  for (const auto& svg : e.svgFiles()) {
    h.add(svg);
    h.addFile(artDir / svg);
  }
  return h.hex();
}

}  // namespace

BuildResult ArtBuilder::run(std::ostream& out, std::ostream& err) {
  BuildResult result;
  std::string error;
  auto manifest = ArtManifest::load(mOptions.manifest, error);
  if (!manifest) {
    err << "artwork: " << error << '\n';
    return result;
  }
  result.manifestRead = true;
  const std::filesystem::path artDir =
      mOptions.artDir.empty() ? mOptions.manifest.parent_path() : mOptions.artDir;
  std::error_code ec;
  std::filesystem::create_directories(mOptions.outDir, ec);
  for (const Density& d : manifest->densities()) {
    // Stopping here keeps the first error in ec for the check below; a later success would clear
    // it.
    if (ec) break;
    if (!d.folder.empty()) std::filesystem::create_directories(mOptions.outDir / d.folder, ec);
  }
  if (ec) {
    err << "artwork: cannot make the folders of " << mOptions.outDir << ": " << ec.message() << '\n';
    result.failed = 1;
    return result;
  }

  const bool useCache = !mOptions.cacheFile.empty();
  RenderCache cache = useCache ? RenderCache::load(mOptions.cacheFile) : RenderCache();
  // The clean-up loop walks this copy because it erases from cache as it goes. Without a cache
  // file it is empty, so nothing is removed.
  const RenderCache previous = cache;
  const std::string tool = toolSignature();

  std::vector<Job> jobs;
  std::set<std::string> outputs;

  for (const ArtEntry& e : manifest->entries()) {
    for (const Density& d : manifest->densities()) {
      Job job;
      job.entry = &e;
      job.density = &d;
      job.output = ArtManifest::bundlePath(e.name, d);
      job.signature = signatureOf(tool, e, d, artDir);
      // Recorded before the cache test, so pictures that are up to date or fail later are also
      // kept from the clean-up.
      outputs.insert(job.output);
      if (useCache && cache.matches(job.output, job.signature) &&
          std::filesystem::exists(mOptions.outDir / job.output, ec)) {
        ++result.upToDate;
        continue;
      }
      jobs.push_back(std::move(job));
    }
  }

  // Largest pictures first, so the last one to finish is a small one.
  auto weight = [](const Job& j) {
    // Roughly the pixel count: 100 x 50 points at scale 2 and factor 1.5 give k = 3 and a weight
    // of 45000.
    double k = j.density->scale * j.density->factor;
    return j.entry->size.width * j.entry->size.height * k * k;
  };
  std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) { return weight(a) > weight(b); });

  // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
  // thread.
  int threads = mOptions.jobs > 0 ? mOptions.jobs
                                  : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  threads = std::min<int>(threads, static_cast<int>(jobs.size()));
  ArtRenderer renderer(artDir);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      Job& job = jobs[i];
      // An exception that left a pool thread would terminate the whole process, so it becomes this
      // job's failure.
      try {
        job.ok = renderer.write(*job.entry, *job.density, mOptions.outDir / job.output, job.error);
      } catch (const std::exception& ex) {
        job.ok = false;
        job.error = job.output + ": " + ex.what();
      }
    }
  };
  {
    // Counting starts at 1 because the calling thread works too. Leaving the block joins the pool,
    // which must happen before the results are read.
    std::vector<std::jthread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
  }

  for (const Job& job : jobs) {
    if (job.ok) {
      cache.set(job.output, job.signature);
      ++result.drawn;
    } else {
      // An older picture may still be on disk; dropping its signature is what forces the next run
      // to draw it.
      cache.erase(job.output);
      err << "artwork: " << job.error << '\n';
      ++result.failed;
    }
  }
  // Pictures this tool wrote for entries the manifest no longer has would linger in the bundle.
  // So would the folder of a density that left it, once its last picture is gone.
  std::set<std::filesystem::path> folders;
  for (const auto& [name, signature] : previous.entries()) {
    if (outputs.count(name)) continue;
    const std::filesystem::path file = mOptions.outDir / name;
    if (std::filesystem::remove(file, ec)) ++result.removed;
    if (name.find('/') != std::string::npos) folders.insert(file.parent_path());
    cache.erase(name);
  }
  for (const auto& folder : folders) {
    if (std::filesystem::is_empty(folder, ec) && !ec) std::filesystem::remove(folder, ec);
  }
  if (useCache && !cache.save(mOptions.cacheFile)) {
    err << "artwork: cannot write " << mOptions.cacheFile << '\n';
  }
  out << "artwork: drew " << result.drawn << " pictures, " << result.upToDate << " up to date";
  if (result.removed) out << ", removed " << result.removed;
  if (result.failed) out << ", " << result.failed << " failed";
  out << '\n';
  return result;
}

}  // namespace artwork
