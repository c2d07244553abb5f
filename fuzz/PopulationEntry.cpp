// SPDX-License-Identifier: MIT
// A .vorb file of any bytes. The memory and the file readers must agree; a file
// that reads is applied, written back (giving its own bytes again) and stepped
// under the model and colouring its meaningless alignment bytes pick.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <utility>

#include "AgePalette.h"
#include "Area.h"
#include "FuzzEntries.h"
#include "FuzzEnvironment.h"
#include "Generation.h"
#include "QtPopulationFile.h"

namespace vorb::fuzz {

namespace {

bool SameCells(const TAnimals& a, const TAnimals& b) {
    if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount()) return false;
    const auto rows = static_cast<std::size_t>(a.RowCount());
    for (int c = 0; c < a.ColCount(); ++c) {
        if (std::memcmp(a.StateColumn(c), b.StateColumn(c), rows) != 0) return false;
        if (std::memcmp(a.PendingColumn(c), b.PendingColumn(c), rows) != 0) return false;
    }
    return true;
}

void StepTwice(TArea& area, bool colorEach) {
    const std::int32_t ageStart = ComputeAgeStart(0x008000);
    for (int generation = 0; generation < 2; ++generation) {
        int lastColumn = -1, lastRow = -1;
        ComputeNextGeneration(area, colorEach, [&](int column, int row, std::uint8_t code) {
            Check(column >= 0 && column < area.ColCount && row >= 0 && row < area.RowCount,
                  "a painted cell outside the Area");
            // Column-major order, each cell at most once.
            Check(column > lastColumn || (column == lastColumn && row > lastRow),
                  "painted cells out of order");
            lastColumn = column;
            lastRow = row;
            // A repaint is due only where something changes: never to empty.
            Check(code != csEmpty, "an empty cell painted");
            (void)AgeColor(code, ageStart, 0x008000);
        });
    }
    Check(area.Generation == 2, "the generation count");
    Check(area.Number == CountAnimals(area.cells), "Number after a step");
}

}  // namespace

int Population(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TReadResult read = ReadPopulation(bytes);

    const QString path = RootFolder() + QStringLiteral("/population/input.vorb");
    WriteWholeFile(path, bytes.constData(), bytes.size());
    const TReadResult fromFile = ReadPopulationFile(path);
    Check(fromFile.Error == read.Error, "the memory and file readers disagree");
    if (!read.Ok()) return 0;

    const TPopulation& p = read.Population;
    Check(fromFile.Population.Header == p.Header &&
              fromFile.Population.Description == p.Description &&
              fromFile.Population.Number == p.Number &&
              SameCells(fromFile.Population.cells, p.cells),
          "the memory and file readers read different populations");
    Check(p.Header.ColCount > 0 && p.Header.RowCount > 0, "a count of 0 or less was read");
    Check(p.cells.ColCount() == p.Header.ColCount && p.cells.RowCount() == p.Header.RowCount,
          "the cells are not of the stated size");
    Check(p.Number == CountAnimals(p.cells), "Number of a read population");

    // The bytes a save gives: the file's own up to the description's end, the
    // title length capped and a negative description length written as 0.
    const qsizetype cellBytes = static_cast<qsizetype>(p.Header.ColCount) * p.Header.RowCount;
    const qsizetype lengthAt = static_cast<qsizetype>(kPopulationHeaderSize) + cellBytes;
    QByteArray expected = bytes.left(lengthAt + 4 + static_cast<qsizetype>(p.Description.size()));
    expected[0] = static_cast<char>(std::min<unsigned char>(expected[0], kTitleCapacity));
    if (p.Description.empty()) std::fill_n(expected.begin() + lengthAt, 4, '\0');

    TArea area;
    area.Model = static_cast<std::uint8_t>(p.Header.Alignment[0] % 4);
    const bool colorEach = (p.Header.Alignment[1] & 1) != 0;
    TPopulationFileState state;
    ApplyPopulation(std::move(read.Population), area, state);
    Check(QByteArray::fromStdString(WritePopulation(state, area)) == expected,
          "a save does not give the file's bytes");

    StepTwice(area, colorEach);
    return 0;
}

}  // namespace vorb::fuzz
