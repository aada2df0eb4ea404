#pragma once
// The texts of one language: each English text (its id) with its translation, read from a gettext
// .po file: msgid / msgstr pairs, a string continued on following "..." lines, the escapes \n \t
// \" \\, and # comments. Contexts and plural forms, which the game has no use for, are refused;
// so is an entry with an empty translation. The system's locale plays no part.
// One catalog is current for every Text: a text whose whole string is an id shows its translation,
// and texts that name no font are drawn in the catalog's family (the language's own font).
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

class TextCatalog {
 public:
  // The catalog, or what is wrong with the bytes and on which line.
  static std::variant<TextCatalog, std::string> ParsePo(std::string_view bytes);

  // Null when the id has no translation.
  const std::string* Find(const std::string& id) const;
  const std::map<std::string, std::string>& entries() const { return _entries; }

  // Null: the texts as written, in the default family.
  static void SetCurrent(std::shared_ptr<const TextCatalog> catalog, std::string family);
  static const std::string& Translate(const std::string& text);
  // The translation of `id` with {0}, {1}, ... replaced by `args` in order.
  static std::string Format(const std::string& id, std::initializer_list<std::string> args);
  static const std::string& CurrentFamily();
  // Changes with every SetCurrent, so drawn texts know to lay themselves out again.
  static uint64_t generation();

 private:
  std::map<std::string, std::string> _entries;
};
