// Writes AsciiNameKeys::Shared() as C++ source: the table made from the
// collator of the ICU this program runs with, so that the program built with
// it need not open a collator to order names of ASCII characters alone.
#include <unicode/uversion.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "collect/ascii_name_keys.h"
#include "collect/name_collator.h"

int main(int argc, char** argv) {
  using velkaro::AsciiNameKeys;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_ascii_name_keys OUTPUT.cpp\n");
    return 2;
  }
  const AsciiNameKeys::Table table = AsciiNameKeys(velkaro::NameCollator()).table();
  if (!table.usable)
    std::fprintf(stderr, "make_ascii_name_keys: ICU's collator does not fit a table; it will key every name\n");

  std::ostringstream out;
  out << "// Made by make_ascii_name_keys from the collator of ICU " << U_ICU_VERSION << "; not to be edited.\n"
      << "#include \"collect/ascii_name_keys.h\"\n\n"
      << "namespace velkaro {\n\n"
      << "const AsciiNameKeys& AsciiNameKeys::Shared() {\n"
      << "  static constexpr AsciiNameKeys shared{AsciiNameKeys::Table{\n"
      << "      {{\n";
  for (int c = 0; c < 128; c += 8) {
    out << "          ";
    for (int k = c; k < c + 8; ++k)
      out << "{" << int{table.weights[k].primary} << ", " << int{table.weights[k].tertiary} << "}, ";
    out << "// " << c << "-" << c + 7 << "\n";
  }
  out << "      }},\n"
      << "      " << int{table.numberPrimary} << ",\n"
      << "      " << (table.usable ? "true" : "false") << "}};\n"
      << "  return shared;\n"
      << "}\n\n"
      << "}  // namespace velkaro\n";

  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "make_ascii_name_keys: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
