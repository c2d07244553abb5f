// SPDX-License-Identifier: MIT
// The .vorb files (PopulationFile.h) named and reported in Qt's strings: the
// names as DecodeFileName gives them, a failure in the system's own words.
#pragma once

#include <QByteArray>
#include <QString>

#include "PopulationFile.h"
#include "SafeWrite.h"

namespace vorb {

struct TSaveResult {
    files::TWriteStatus Status = files::TWriteStatus::Ok;
    QString ErrorText;  // the system's text for a failure; empty for NotRegular
    bool Ok() const { return Status == files::TWriteStatus::Ok; }
    explicit operator bool() const { return Ok(); }
};
TSaveResult SaveResultOf(const files::TWriteResult& written);

TReadResult ReadPopulation(const QByteArray& data) noexcept;
TReadResult ReadPopulationFile(const QString& path) noexcept;
TSaveResult WritePopulationFile(const QString& path, TPopulationFileState& state,
                                const TArea& area);

}  // namespace vorb
