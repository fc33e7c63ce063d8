// assetgen: draws and synthesises every image and sound of data/ from code.
//   assetgen [--list] [--only TEXT] [DATA_DIR]
// DATA_DIR defaults to the source tree's data/. --list prints the files it would
// write; --only writes just the files whose path contains TEXT.
#include <cstdio>
#include <cstring>
#include <string>

#include "Asset.h"
#include "AssetWriter.h"

namespace {

struct Options {
    bool list = false;
    std::string only;
    std::string dataDir = QUILLMOOR_DATA_DIR;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            options.list = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            options.only = argv[++i];
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: assetgen [--list] [--only TEXT] [DATA_DIR]\n");
            return false;
        } else {
            options.dataDir = argv[i];
        }
    }
    return true;
}

int generate(const Options& options) {
    int failures = 0;
    for (const assetgen::Output& output : assetgen::outputs()) {
        if (output.path.find(options.only) == std::string::npos) continue;
        if (!assetgen::writeAsset(options.dataDir, output.path, output.make())) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    if (options.list) {
        for (const assetgen::Output& output : assetgen::outputs()) std::printf("%s\n", output.path.c_str());
        return 0;
    }
    return generate(options);
}
