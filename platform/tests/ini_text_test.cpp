// The settings text must read and write exactly as QSettings does: files written by earlier
// builds went through QSettings, and users edit them by hand. Each case is checked against
// QSettings itself on this machine.
#include "platform/store/ini_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <random>

namespace varnok {
namespace {

// QSettings itself serves as the reference reader. A value containing commas comes back as a
// QStringList and is joined with ", " so it compares as one string. A missing key gives "",
// matching Get(...).value_or("").
std::string QtValue(const QString& file, const std::string& section, const std::string& key) {
  QSettings s(file, QSettings::IniFormat);
  const QVariant v = s.value(QString::fromStdString(section + "/" + key));
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(", ").toStdString();
  return v.toString().toStdString();
}

// Write overwrites case.ini for each case and returns its path for QtValue.
class IniTextVsQt : public ::testing::Test {
 protected:
  // The bytes go out through QFile::write unchanged, so CR and control bytes reach QSettings
  // exactly as in the literal.
  QString Write(const std::string& text) {
    const QString file = tmp_.path() + "/case.ini";
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.data(), static_cast<qint64>(text.size()));
    return file;
  }
  QTemporaryDir tmp_;
};

TEST_F(IniTextVsQt, ReadsHandWrittenFilesAsQtDoes) {
  const std::string files[] = {
      "[Preferences]\nVolume=4000\nPath=/opt/varnok saver/share/\n",
      "[Preferences]\nVolume = 12 \nSceneMinutes=  75\n",
      "[Preferences]\nPath=C:\\\\Program Files\\\\Tarnwell\\\\\n",
      "[Preferences]\nPath=\"  quoted, with comma  \"\nVolume=1, 2 ,3\n",
      "[Preferences]\nVolume=1 ; a comment\n;Volume=2\nSoundEnabled=\"a;b\"\n",
      "[Preferences]\nVolume=1\nVolume=2\n[Other]\nVolume=3\n[Preferences]\nThunder=0\n",
      "Volume=9\n[ Preferences ]\r\nVolume=7\r\nPath=\\x41\\102\\t\\q\\\"x\n",
      "\x01\x02 not ini at all ]]]\n[Preferences]\nVolume=1234\n=broken\nno equals sign\n",
      "[Preferences]\nPassword=\nFirstScene=@@at\nIntroChord=@Invalid()\nPath=@ByteArray(/b/)\n",
      "[Preferences]\nPath=/caf\xc3\xa9/\nVol%75me=5\nMulti=\"line\none\"\n",
      "[general]\nVolume=1\n[Preferences\nVolume=6\n",
      "[Preferences]\nPath=a\\\nb\nVolume=  \"\"  \n",
  };
  // Volume is listed twice, so its checks run twice on every file.
  const char* keys[] = {"Volume",   "Path",       "SceneMinutes", "SoundEnabled", "Thunder",
                        "Password", "FirstScene", "IntroChord",   "Multi",        "Volume"};
  for (const std::string& text : files) {
    const QString file = Write(text);
    // IniText parses the same bytes in memory that QSettings reads from the file.
    const IniText ini(text);
    for (const char* key : keys) {
      for (const char* section : {"Preferences", "Other"}) {
        // Both sides treat a missing key as "", so a key only one of them finds fails.
        EXPECT_EQ(ini.Get(section, key).value_or(""), QtValue(file, section, key))
            << section << "/" << key << " in:\n"
            << text;
      }
    }
  }
}

TEST_F(IniTextVsQt, WritesValuesAsQtWritesThem) {
  const std::string values[] = {"4000",
                                "",
                                "/opt/varnok saver/share/varnok-saver/",
                                "C:\\Program Files\\Tarnwell\\",
                                " leading and trailing ",
                                "a,b;c=d",
                                "say \"hi\"",
                                "@at",
                                std::string("tab\there\nnew\x01"
                                            "1\x1f"),
                                "caf\xc3\xa9"};
  for (const std::string& value : values) {
    const QString file = tmp_.path() + "/written.ini";
    // The file is removed first, so QSettings writes a file holding only this value.
    QFile::remove(file);
    {
      // The scope ends the QSettings object, which writes the file before it is read below.
      QSettings s(file, QSettings::IniFormat);
      s.setValue("Preferences/Path", QString::fromStdString(value));
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string qtText = f.readAll().toStdString();
    // Escape must produce exactly what QSettings wrote, found as a whole "Path=...\n" line.
    const std::string line = "Path=" + IniText::Escape(value) + "\n";
    EXPECT_NE(qtText.find(line), std::string::npos) << qtText << " vs " << line;
    // And what this writer writes reads back as the value, by QSettings and by itself.
    IniText ini;
    ini.Set("Preferences", "Path", value);
    // Round trip: text made by IniText must read back as the value through QSettings and through
    // IniText.
    EXPECT_EQ(QtValue(Write(ini.text()), "Preferences", "Path"), value);
    EXPECT_EQ(ini.Get("Preferences", "Path").value_or("?"), value);
  }
}

TEST(IniText, SetChangesOnlyTheValueItSets) {
  IniText ini(
      "; kept comment\n[Other]\nVolume=3\n\n[Preferences]\r\nVolume=1 ; note\r\n"
      "odd line\r\nPath=/p/\r\n\r\n[Tail]\nx=1");
  // "Volume=1 ; note" becomes "Volume=2; note": the comment after the value is kept, and the space
  // before it is not.
  ini.Set("Preferences", "Volume", "2");
  // A new key goes after the section's last key line, before the blank line, and takes that
  // section's CRLF ending.
  ini.Set("Preferences", "Thunder", "0");
  // [Tail] has no final newline, so one is added before y=2, and y=2 gets its own.
  ini.Set("Tail", "y", "2");
  EXPECT_EQ(ini.text(),
            "; kept comment\n[Other]\nVolume=3\n\n[Preferences]\r\nVolume=2; note\r\n"
            "odd line\r\nPath=/p/\r\nThunder=0\r\n\r\n[Tail]\nx=1\ny=2\n");
  IniText fresh;
  fresh.Set("Preferences", "Path", "/d/");
  fresh.Set("Preferences", "Volume", "4000");
  // Empty text gets a header and keys in the order they were set.
  EXPECT_EQ(fresh.text(), "[Preferences]\nPath=/d/\nVolume=4000\n");
  IniText other("[Other]\nk=v");
  other.Set("Preferences", "Volume", "1");
  // A new section at the end is separated from the text before by a blank line.
  EXPECT_EQ(other.text(), "[Other]\nk=v\n\n[Preferences]\nVolume=1\n");
}

// Hand-edited last lines that run on past their line end: a backslash at the end of the text
// (alone, before a lone CR), a quote never closed. Keys added after them must read back, by this
// reader and by QSettings, and the hand-edited values must read as before.
TEST_F(IniTextVsQt, AnAddedKeyIsNotTakenIntoTheLineBefore) {
  const std::string files[] = {
      "[Preferences]\nPath=/d/x\nNote=copied from C:\\",
      "[Preferences]\nPath=/d/x\nNote=copied from C:\\\r",
      "[Preferences]\nPath=/d/x\nNote=copied from C:\\\n",
      "[Preferences]\r\nPath=/d/x\r\nNote=copied from C:\\\r\n",
      "[Preferences]\nPath=/d/x\nNote=\"never closed",
      "[Preferences]\nPath=/d/x\nNote=\"never closed\n",
      "[Preferences]\r\nPath=/d/x\r\nNote=\"never closed\r\n",
      "[Preferences]\nPath=/d/x\nNote=\"never closed\r",
      "[Preferences]\nPath=/d/x\\",
      "[Preferences]\\",
      "[Preferences]\nPath=/d/x\nNote=C:\\\n[Other]\nk=v\n",
      "[Other]\nk=C:\\",
      "[Other]\nk=\"never closed\n",
      "Note=\"never closed\n",
      "Note=C:\\\r",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    IniText ini(text);
    // These values are read before the two keys are added. Adding the keys must not change them.
    const std::string notes[] = {
        ini.Get("Preferences", "Note").value_or(""), ini.Get("Preferences", "Path").value_or(""),
        ini.Get("Other", "k").value_or(""), ini.Get("General", "Note").value_or("")};
    ini.Set("Preferences", "Force800x600", "1");
    ini.Set("Preferences", "SceneMinutes", "5");
    const QString file = Write(ini.text());
    SCOPED_TRACE(ini.text());
    // Each added key must read back through IniText and through QSettings from the written file.
    for (const auto& [key, value] : {std::pair{"Force800x600", "1"}, {"SceneMinutes", "5"}}) {
      EXPECT_EQ(ini.Get("Preferences", key).value_or("?"), value) << key;
      EXPECT_EQ(QtValue(file, "Preferences", key), value) << key;
    }
    EXPECT_EQ(ini.Get("Preferences", "Note").value_or(""), notes[0]);
    EXPECT_EQ(ini.Get("Preferences", "Path").value_or(""), notes[1]);
    EXPECT_EQ(ini.Get("Other", "k").value_or(""), notes[2]);
    EXPECT_EQ(ini.Get("General", "Note").value_or(""), notes[3]);
  }
}

// Write, read, compare, over files put together from hand-edited lines: after every Set the key
// reads back as the value set, and every other key as before.
TEST(IniText, WhatIsWrittenReadsBackInGeneratedFiles) {
  const std::string lines[] = {
      "[Preferences]", "[Other]",      "[general]",      "Path=/d/x",       "Note=C:\\",
      "Note=\"open",   "Volume = 12 ", "; a comment",    "odd line",        "A=1 ; note",
      "B=\"a;b\"",     "=broken",      "Multi=\"x",      "Path=a\\",        "C=\"q\"\\",
      "[Pref\"x]",     "D=\\\"",       "Force800x600=0", "[Preferences]\\", "E=x\\\\",
  };
  // Lines end in LF, CRLF, a lone CR, a backslash before LF, or nothing at all.
  const std::string ends[] = {"\n", "\r\n", "\r", "\\\n", ""};
  const std::string keys[] = {"Path", "Note", "Force800x600", "SceneMinutes", "A", "k"};
  const std::string sections[] = {"Preferences", "Other", "General"};
  const std::string values[] = {"1", "", "C:\\Program Files\\", "a;b", " x ", "\"", "@at", "a, b"};
  // The fixed seed makes the 3000 generated files the same on every run.
  std::mt19937 gen(27);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Each file has 0 to 6 lines.
    for (int i = 0, n = static_cast<int>(gen() % 7); i < n; ++i) {
      text += lines[gen() % std::size(lines)] + ends[gen() % std::size(ends)];
    }
    IniText ini(text);
    for (int i = 0, n = 1 + static_cast<int>(gen() % 3); i < n; ++i) {
      // Only Preferences or Other is set; General is only read, to see that Set does not disturb
      // it.
      const std::string& section = sections[gen() % 2];
      const std::string& key = keys[gen() % std::size(keys)];
      const std::string& value = values[gen() % std::size(values)];
      // A snapshot of all 18 section/key pairs, in the same order as the check loop below.
      std::vector<std::optional<std::string>> before;
      for (const std::string& s : sections) {
        for (const std::string& k : keys) before.push_back(ini.Get(s, k));
      }
      const std::string old = ini.text();
      ini.Set(section, key, value);
      ASSERT_EQ(ini.Get(section, key).value_or("?"), value) << section << "/" << key << " set in:\n"
                                                            << old << "\nto:\n"
                                                            << ini.text();
      size_t at = 0;
      for (const std::string& s : sections) {
        for (const std::string& k : keys) {
          // Every pair except the one just set must read exactly as before, including still being
          // missing.
          if (s != section || k != key) {
            ASSERT_EQ(ini.Get(s, k), before[at])
                << s << "/" << k << " after setting " << section << "/" << key << " in:\n"
                << old << "\nto:\n"
                << ini.text();
          }
          ++at;
        }
      }
    }
  }
}

}  // namespace
}  // namespace varnok
