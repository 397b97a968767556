// Checks a tall window's screenshot against a square one of the same moment:
//   tidehold_portrait_shot_check TALL.png SQUARE.png
// The lens keeps a square screen's horizontal view on a taller screen and
// widens the vertical one to match, so a W x H shot (H > W) shows the W x W
// shot's picture unscaled in its middle W rows, with more world above and
// below. A lens that kept the vertical view instead shows a narrow strip,
// magnified. Pixels are compared as land or sea (sea: blue is the largest
// channel), away from the canvas at the top. Exit 0 when the shots agree and
// the tall one shows land in the left and right thirds of its middle row;
// else 1 with one line saying what differs.
#include <stb_image.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    bool IsLand(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        return !(p[2] >= p[0] && p[2] >= p[1]);
    }
};

bool Load(const char* path, Image& out) {
    int channels = 0;
    out.pixels.reset(stbi_load(path, &out.width, &out.height, &channels, 3));
    if (!out.pixels)
        std::fprintf(stderr, "%s: cannot be read as an image (%s)\n", path, stbi_failure_reason());
    return out.pixels != nullptr;
}

// The share of the square shot's pixels, below its canvas band, whose kind
// matches the tall shot's pixel at the same place in its middle rows.
double CropAgreement(const Image& tall, const Image& square) {
    const int top = (tall.height - square.height) / 2;
    const int firstRow = square.height / 5;  // the counters and buttons sit above
    long same = 0, all = 0;
    for (int y = firstRow; y < square.height; ++y)
        for (int x = 0; x < square.width; ++x, ++all)
            if (square.IsLand(x, y) == tall.IsLand(x, top + y)) ++same;
    return all > 0 ? static_cast<double>(same) / static_cast<double>(all) : 0;
}

bool HasLand(const Image& image, int y, int fromX, int toX) {
    for (int x = fromX; x < toX; ++x)
        if (image.IsLand(x, y)) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TALL.png SQUARE.png\n", argv[0]);
        return 2;
    }
    Image tall, square;
    if (!Load(argv[1], tall) || !Load(argv[2], square)) return 1;
    if (square.width != tall.width || square.height != square.width || tall.height <= tall.width) {
        std::fprintf(stderr,
                     "expected a W x H shot with H > W and a W x W one, got %dx%d and %dx%d\n",
                     tall.width, tall.height, square.width, square.height);
        return 1;
    }
    const int middle = tall.height / 2, third = tall.width / 3;
    if (!HasLand(tall, middle, 0, third) ||
        !HasLand(tall, middle, tall.width - third, tall.width)) {
        std::fprintf(stderr, "%s: the middle row shows no land in its left or right third\n",
                     argv[1]);
        return 1;
    }
    constexpr double kLeast = 0.97;  // room for shading and shadow-map differences
    const double agreement = CropAgreement(tall, square);
    if (agreement < kLeast) {
        std::fprintf(
            stderr,
            "%s: its middle rows match the square shot in %.1f%% of the pixels, below %.0f%%\n",
            argv[1], agreement * 100, kLeast * 100);
        return 1;
    }
    std::printf("the middle rows match the square shot in %.1f%% of the pixels\n", agreement * 100);
    return 0;
}
