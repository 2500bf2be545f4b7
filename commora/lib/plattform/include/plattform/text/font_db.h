// A database of font faces: folders scanned once into one record per face (family names with
// their languages, weight, style, stretch, index, source), and the best face for a family,
// weight, stretch and style by the CSS font matching rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plattform::text {

enum class FontStyle : std::uint8_t { Normal, Italic, Oblique };

struct FamilyName {
  std::string name;
  std::string lang;  // "en", "de", …; empty when the font does not say
  bool operator==(const FamilyName&) const = default;
};

struct FaceRecord {
  std::vector<FamilyName> families;  // the first is the face's own family name
  int weight = 400;                  // 100 to 900
  FontStyle style = FontStyle::Normal;
  int stretch = 100;                 // percent of normal width, 50 to 200
  std::uint32_t index = 0;           // face within its file
  std::filesystem::path path;        // the file; empty for a face held in memory
  std::shared_ptr<const std::string> bytes;  // the whole font, for a face held in memory
};

class FontDb {
 public:
  // Every face of every font file below the folder, at any depth; files ending in .ttf, .ttc,
  // .otf or .otc (all lower or all upper case) are read. Unreadable folders, files that do not
  // parse and faces without a family name are passed over. Gives how many faces were added.
  // The first scan of a folder that exists reads the font configuration; later scans of the
  // same database reuse it.
  std::size_t scan_folder(const std::filesystem::path& folder);
  // The same, through a record of the scan in `cache_file`: the record stands for the scan
  // while every folder and font file it names has the modification time (and size) it had
  // then; otherwise, or when it cannot be read or is damaged, the folder is scanned and the
  // record written anew by atomic replacement (a failure to write costs only speed).
  std::size_t scan_folder(const std::filesystem::path& folder, const std::filesystem::path& cache_file);
  // Lets go of the font configuration the scans read (a database kept for a window's life
  // should not hold it); a later scan reads it again.
  void end_scans() { config_.reset(); }
  // One face held in memory or described by hand.
  void add(FaceRecord face);

  const std::vector<FaceRecord>& faces() const { return faces_; }
  // Whether a face has this family name in any language, ASCII letters folded.
  bool has_family(std::string_view family) const;
  // The first family in the list that has faces, and among them the CSS choice for the
  // stretch, then the style, then the weight. Nothing when no family has a face.
  std::optional<std::size_t> query(std::span<const std::string> families, int weight, int stretch,
                                   FontStyle style) const;

 private:
  struct Config;
  struct Stamp {
    std::filesystem::path path;
    std::int64_t mtime_ns = 0;
    std::int64_t size = -1;  // -1 for a folder
  };
  std::optional<std::vector<FaceRecord>> scan(const std::filesystem::path& folder, std::vector<Stamp>* stamps);
  static Stamp stamp_of(const std::filesystem::path& path);
  static std::string scan_record(const std::filesystem::path& folder, const std::vector<Stamp>& stamps,
                                 const std::vector<FaceRecord>& faces);
  static std::optional<std::vector<FaceRecord>> read_scan_record(const std::filesystem::path& cache_file,
                                                                 const std::filesystem::path& folder);

  std::vector<FaceRecord> faces_;
  std::shared_ptr<Config> config_;  // where the folders' caches lie
};

// ASCII letters folded, every other byte compared as it is.
bool same_family(std::string_view a, std::string_view b);

// Where the fonts of this machine and of the user with this home folder live.
std::vector<std::filesystem::path> system_font_folders(const char* home);
// Where the record of a folder's scan is kept for this user (in the user's cache folder).
std::filesystem::path font_scan_record(const std::filesystem::path& folder);

}  // namespace plattform::text
