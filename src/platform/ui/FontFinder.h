#pragma once
// Finds the font file for a family and style: with fontconfig among the installed fonts on the
// desktop; in the browser among the few files shipped with the game (web/FontFinder.cpp).
#include <memory>
#include <optional>
#include <string>

class FontFinder {
 public:
  struct Found {
    std::string file;
    int index = 0;        // the face within the file
    bool upright = true;  // the face found has no slant of its own
  };

  FontFinder();
  ~FontFinder();
  FontFinder(const FontFinder&) = delete;
  FontFinder& operator=(const FontFinder&) = delete;

  // The closest face; nullopt when there is no font at all.
  std::optional<Found> Find(const std::string& family, bool bold, bool italic);

 private:
  struct Session;
  std::unique_ptr<Session> _session;  // opened at the first lookup
};
