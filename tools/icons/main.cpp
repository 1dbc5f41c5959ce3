// icondraw OUTDIR: draws the suite's icons and writes them as .ico files into OUTDIR.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cub_medallion.h"
#include "ico.h"
#include "suite_mark.h"

namespace {

// Every icon gets one image per side length here, and each .ico lists them in this order; all of
// them fall inside the 1 to 256 range that encodeIco accepts.
const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

template <typename Draw>
std::vector<Rgba8Image> allSizes(Draw draw) {
  // draw is called once per entry of kSizes and must return a square image of that side, since
  // encodeIco throws for any other shape.
  std::vector<Rgba8Image> images;
  for (int size : kSizes) images.push_back(draw(size));
  return images;
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Testing the stream after close also catches a failed open and a failed flush of buffered
  // bytes, not only a failed write call.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icondraw <outdir>\n";
    // Exit status 2 marks a usage error; 1, below, marks a failure while drawing or writing.
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const auto markT = allSizes([](int size) { return drawSuiteMark(size, 'T'); });
    const auto markS = allSizes([](int size) { return drawSuiteMark(size, 'S'); });
    const auto cub = allSizes(drawCubMedallion);
    writeFile(dir / "toolden5.ico", encodeIco(markT, IcoImageFormat::Png));
    writeFile(dir / "skillwick5.ico", encodeIco(markS, IcoImageFormat::Png));
    writeFile(dir / "tobbin.ico", encodeIco(cub, IcoImageFormat::Bitmap));
    // markT is encoded twice, once as PNG entries for toolden5.ico and once as bitmap entries for
    // setup.ico.
    writeFile(dir / "setup.ico", encodeIco(markT, IcoImageFormat::Bitmap));
  } catch (const std::exception& e) {
    std::cerr << "icondraw: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
