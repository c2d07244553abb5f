// SPDX-License-Identifier: MIT
// A fresh home for every test: XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME
// and the current folder point into a temporary folder, and every Qt message is caught, since
// the code under test must stay silent.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorb::test {

inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class TTempHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_configHome = Root() + QStringLiteral("/config");
        Save("XDG_CONFIG_HOME", m_configHome);
        Save("XDG_DATA_HOME", DataHome());
        Save("XDG_STATE_HOME", StateHome());
        m_savedCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Root()));
        Messages().clear();
        m_previousHandler =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                Messages().push_back(text);
            });
    }

    void TearDown() override {
        qInstallMessageHandler(m_previousHandler);
        QDir::setCurrent(m_savedCurrent);
        for (const auto& [name, value] : m_saved) {
            if (value) {
                qputenv(name, *value);
            } else {
                qunsetenv(name);
            }
        }
        for (const QString& message : Messages()) ADD_FAILURE() << message.toStdString();
    }

    // Qt keeps a settings file it has read in memory and may miss a rewrite of
    // the same size within a moment, so every case of a table gets its own.
    void UseNewConfigHome() {
        m_configHome = Root() + QStringLiteral("/config") + QString::number(++m_configHomes);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
    }

    QString Root() const { return m_dir.path(); }
    QString ConfigHome() const { return m_configHome; }
    QString DataHome() const { return Root() + QStringLiteral("/data"); }
    QString StateHome() const { return Root() + QStringLiteral("/state"); }
    QString SettingsFile() const { return ConfigHome() + QStringLiteral("/Tandrel/Vorb.conf"); }

    // Path relative to Root(), or absolute.
    QString PathOf(const QString& path) const {
        return QFileInfo(path).isAbsolute() ? path : Root() + QLatin1Char('/') + path;
    }

    void WriteFile(const QString& path, const QByteArray& content = "x") const {
        const QString full = PathOf(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).absolutePath()));
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray ReadFile(const QString& path) const {
        QFile file(PathOf(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void MakeFolder(const QString& path) const { ASSERT_TRUE(QDir().mkpath(PathOf(path))); }

private:
    static std::vector<QString>& Messages() {
        static std::vector<QString> messages;
        return messages;
    }

    void Save(const char* name, const QString& value) {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                       ? std::optional<QByteArray>(qgetenv(name))
                                       : std::nullopt);
        qputenv(name, QFile::encodeName(value));
    }

    QTemporaryDir m_dir;
    QString m_configHome;
    int m_configHomes = 0;
    QString m_savedCurrent;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
    QtMessageHandler m_previousHandler = nullptr;
};

}  // namespace vorb::test
