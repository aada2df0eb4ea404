/*
 * Reads translations line by line into a map and keeps one catalog, with its font family, as the
 * current one for the program. The parser is a small state machine: a msgid opens an entry, a
 * msgstr fills it, and the next msgid or the end of the bytes stores it; the first problem found
 * ends the parse with a message. Lookups fall back to the text itself, and SetCurrent raises a
 * generation number by which drawn texts notice the switch.
 */
#include "platform/ui/TextCatalog.h"

#include <optional>

namespace {

struct Current {
  std::shared_ptr<const TextCatalog> catalog;
  std::string family;
  uint64_t generation = 0;
};

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
Current& current() {
  static Current c;
  return c;
}

// The string between the quotes of `line` (after its keyword), unescaped; nullopt when malformed.
std::optional<std::string> Quoted(std::string_view line) {
  const size_t open = line.find('"');
  // Needs two quotes: a lone one is both first and last character, and the size test rejects it.
  // An empty pair passes and gives an empty string.
  if (open == std::string_view::npos || line.size() < open + 2 || line.back() != '"') return std::nullopt;
  std::string out;
  for (size_t i = open + 1; i + 1 < line.size(); ++i) {
    char c = line[i];
    if (c == '"') return std::nullopt;
    if (c == '\\') {
      // The character after the backslash must come before the closing quote; in "a\" the
      // backslash escapes that quote, leaving the string open.
      if (i + 2 >= line.size()) return std::nullopt;
      switch (line[++i]) {
        case 'n': c = '\n'; break;
        case 't': c = '\t'; break;
        case '"': c = '"'; break;
        case '\\': c = '\\'; break;
        default: return std::nullopt;
      }
    }
    out.push_back(c);
  }
  return out;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::variant<TextCatalog, std::string> TextCatalog::ParsePo(std::string_view bytes) {
  TextCatalog catalog;
  enum class Field { None, Id, Str } field = Field::None;
  std::string id, str;
  int lineNo = 0;
  const auto problem = [&lineNo](const std::string& what) { return "line " + std::to_string(lineNo) + ": " + what; };
  // Stores the open entry, if there is one, and resets the state for the next. Returns a message
  // on failure, so callers must stop when it holds a value.
  const auto finish = [&]() -> std::optional<std::string> {
    if (field == Field::Id) return problem("a msgid without its msgstr");
    if (field == Field::Str) {
      // The header entry (empty id) carries the file's metadata, not a text.
      if (!id.empty()) {
        if (str.empty()) return problem("\"" + id + "\" has an empty translation");
        if (!catalog._entries.emplace(id, str).second) return problem("\"" + id + "\" is translated twice");
      }
    }
    field = Field::None;
    id.clear();
    str.clear();
    return std::nullopt;
  };
  size_t at = 0;
  while (at <= bytes.size()) {
    // Without a further newline, find gives npos and the minimum takes the rest of the bytes; the
    // next position then lies past the size and ends the loop.
    const size_t end = std::min(bytes.find('\n', at), bytes.size());
    const std::string_view line = Trimmed(bytes.substr(at, end - at));
    at = end + 1;
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    // The space belongs to the keyword: msgid_plural and msgstr[0] match neither branch and are
    // refused below.
    if (line.starts_with("msgid ")) {
      if (auto p = finish()) return *p;
      const auto value = Quoted(line.substr(6));
      if (!value) return problem("a msgid that is not one quoted string");
      id = *value;
      field = Field::Id;
    } else if (line.starts_with("msgstr ")) {
      if (field != Field::Id) return problem("a msgstr without its msgid");
      const auto value = Quoted(line.substr(7));
      if (!value) return problem("a msgstr that is not one quoted string");
      str = *value;
      field = Field::Str;
    } else if (line.front() == '"') {
      const auto value = Quoted(line);
      if (!value || field == Field::None) return problem("a string continued where nothing is open");
      (field == Field::Id ? id : str) += *value;
    } else {
      return problem("\"" + std::string(line.substr(0, 20)) + "\" is not a msgid, msgstr or comment");
    }
  }
  if (auto p = finish()) return *p;
  return catalog;
}

const std::string* TextCatalog::Find(const std::string& id) const {
  const auto found = _entries.find(id);
  return found == _entries.end() ? nullptr : &found->second;
}

void TextCatalog::SetCurrent(std::shared_ptr<const TextCatalog> catalog, std::string family) {
  Current& c = current();
  c.catalog = std::move(catalog);
  c.family = std::move(family);
  ++c.generation;
}

// Returns a reference either to the argument or into the current catalog, so the argument must
// outlive the result, and the result should not be kept across SetCurrent.
const std::string& TextCatalog::Translate(const std::string& text) {
  const Current& c = current();
  const std::string* translated = c.catalog ? c.catalog->Find(text) : nullptr;
  return translated ? *translated : text;
}

std::string TextCatalog::Format(const std::string& id, std::initializer_list<std::string> args) {
  std::string out = Translate(id);
  size_t n = 0;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(n++) + "}";
    // A mark the translation leaves out is skipped, and the later arguments keep their numbers.
    if (const size_t at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), arg);
  }
  return out;
}

const std::string& TextCatalog::CurrentFamily() { return current().family; }
uint64_t TextCatalog::generation() { return current().generation; }
