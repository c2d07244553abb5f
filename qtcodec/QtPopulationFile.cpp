// SPDX-License-Identifier: MIT
#include "QtPopulationFile.h"

#include <cstring>

#include "QtFileNames.h"

namespace vorb {

// Adapts the byte-based population calls to Qt types: arguments are converted on the way in, and a
// save's outcome returns through SaveResultOf.
TSaveResult SaveResultOf(const files::TWriteResult& written) {
    TSaveResult result;
    result.Status = written.Status;
    // Error is turned into text only for Failed; with other statuses ErrorText stays empty.
    if (written.Status == files::TWriteStatus::Failed)
        result.ErrorText = QString::fromLocal8Bit(std::strerror(written.Error));
    return result;
}

TReadResult ReadPopulation(const QByteArray& data) noexcept {
    return ReadPopulation(
        std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

TReadResult ReadPopulationFile(const QString& path) noexcept {
    std::string native;
    // The conversion allocates and can throw, and an exception leaving a noexcept function would
    // end the program.
    try {
        native = NativePath(path);
    } catch (const std::exception&) {
        TReadResult failed;
        failed.Error = TReadError::OutOfMemory;
        return failed;
    }
    return ReadPopulationFile(native);
}

TSaveResult WritePopulationFile(const QString& path, TPopulationFileState& state,
                                const TArea& area) {
    return SaveResultOf(WritePopulationFile(NativePath(path), state, area));
}

}  // namespace vorb
