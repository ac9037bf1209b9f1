#pragma once

// A real full disk: a small memory file system mounted on a folder, its
// blocks and file entries used up, so that writing a file, making a file or
// a folder fails as on a full disk (ENOSPC). Mounting needs the
// administrator's rights; without them Ready() is false and the test skips.

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kreslio {

class TFullDisk {
public:
  // Files (name, text) are written before the disk is filled.
  explicit TFullDisk(std::filesystem::path At,
                     const std::vector<std::pair<std::string, std::string>>& Files = {})
      : FAt(std::move(At)) {
    std::filesystem::create_directories(FAt);
    // The root, the files and the filler: no entry is left.
    const std::string Options = "size=16k,nr_inodes=" + std::to_string(Files.size() + 2);
    if (::mount("tmpfs", FAt.c_str(), "tmpfs", 0, Options.c_str()) != 0)
      return;
    FMounted = true;
    for (const auto& [Name, Text] : Files)
      std::ofstream(FAt / Name, std::ios::binary) << Text;
    std::ofstream Filler(FAt / "filler", std::ios::binary);
    const std::string Block(4096, 'x');
    for (int I = 0; I < 16 && Filler; ++I)
      Filler.write(Block.data(), static_cast<std::streamsize>(Block.size())).flush();
  }
  ~TFullDisk() {
    if (FMounted)
      ::umount2(FAt.c_str(), MNT_DETACH);
  }
  TFullDisk(const TFullDisk&) = delete;
  TFullDisk& operator=(const TFullDisk&) = delete;

  bool Ready() const { return FMounted; }

private:
  std::filesystem::path FAt;
  bool FMounted = false;
};

} // namespace kreslio
