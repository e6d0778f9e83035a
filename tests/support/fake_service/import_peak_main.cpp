// Reads one spreadsheet file as the development service's importer does and
// tells how far the peak of the process's memory rose, with what the reader
// said: for measuring what a hostile workbook costs the service.
//   tavrix_import_peak FILE

#include <sys/resource.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tests/support/fake_service/fake_imports.h"

namespace {

long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tavrix_import_peak FILE" << std::endl;
    return 2;
  }
  const std::string path = argv[1];
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << std::endl;
    return 1;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const long before = peakResidentKiB();
  std::string refusal;
  const auto sheets = tavrix::fake::readImportSheets(path, bytes, &refusal);
  const long after = peakResidentKiB();
  std::cout << bytes.size() << " bytes, " << sheets.size() << " sheets, peak " << before << " KiB before, " << after
            << " KiB after (+" << after - before << " KiB)" << (refusal.empty() ? "" : ": " + refusal) << std::endl;
  return 0;
}
