// SPDX-License-Identifier: MIT
// Feeds every saved input of fuzz/regressions/<target>/ and fuzz/corpus/<target>/
// to its target's entry function, in the normal build. A fault stops the
// process, after the input's path has been printed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "FuzzEntries.h"

#ifndef VORB_FUZZ_DIR
#error "VORB_FUZZ_DIR names the fuzz folder"
#endif

namespace vorb::fuzz {
namespace {

QStringList InputFiles(std::string_view target) {
    QStringList files;
    for (const char* kind : {"regressions", "corpus"}) {
        const QString folder = QStringLiteral(VORB_FUZZ_DIR "/") + QLatin1String(kind) +
                               QLatin1Char('/') + QLatin1String(target.data(), target.size());
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) files.push_back(it.next());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class SavedInputs : public ::testing::TestWithParam<TTarget> {};

}  // namespace

// Names the target in test listings instead of dumping its bytes.
void PrintTo(const TTarget& target, std::ostream* os) {
    *os << target.Name;
}

namespace {

TEST_P(SavedInputs, RunWithoutFault) {
    const TTarget& target = GetParam();
    const QStringList files = InputFiles(target.Name);
    // Every target has its seeds.
    EXPECT_FALSE(files.isEmpty());
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(path));
        target.Entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SavedInputs, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<TTarget>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace vorb::fuzz

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vorb::fuzz::Prepare();
    return RUN_ALL_TESTS();
}
