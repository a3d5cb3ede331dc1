// The settings text must read and write exactly as QSettings does: files written by earlier
// builds went through QSettings, and users edit them by hand. Each case is checked against
// QSettings itself on this machine.
#include "platform/ini_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace varnok {
namespace {

std::string QtValue(const QString& file, const std::string& section, const std::string& key) {
  QSettings s(file, QSettings::IniFormat);
  const QVariant v = s.value(QString::fromStdString(section + "/" + key));
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(", ").toStdString();
  return v.toString().toStdString();
}

class IniTextVsQt : public ::testing::Test {
 protected:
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
  const char* keys[] = {"Volume",   "Path",       "SceneMinutes", "SoundEnabled", "Thunder",
                        "Password", "FirstScene", "IntroChord",   "Multi",        "Volume"};
  for (const std::string& text : files) {
    const QString file = Write(text);
    const IniText ini(text);
    for (const char* key : keys) {
      for (const char* section : {"Preferences", "Other"}) {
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
    QFile::remove(file);
    {
      QSettings s(file, QSettings::IniFormat);
      s.setValue("Preferences/Path", QString::fromStdString(value));
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string qtText = f.readAll().toStdString();
    const std::string line = "Path=" + IniText::Escape(value) + "\n";
    EXPECT_NE(qtText.find(line), std::string::npos) << qtText << " vs " << line;
    // And what this writer writes reads back as the value, by QSettings and by itself.
    IniText ini;
    ini.Set("Preferences", "Path", value);
    EXPECT_EQ(QtValue(Write(ini.text()), "Preferences", "Path"), value);
    EXPECT_EQ(ini.Get("Preferences", "Path").value_or("?"), value);
  }
}

TEST(IniText, SetChangesOnlyTheValueItSets) {
  IniText ini(
      "; kept comment\n[Other]\nVolume=3\n\n[Preferences]\r\nVolume=1 ; note\r\n"
      "odd line\r\nPath=/p/\r\n\r\n[Tail]\nx=1");
  ini.Set("Preferences", "Volume", "2");
  ini.Set("Preferences", "Thunder", "0");
  ini.Set("Tail", "y", "2");
  EXPECT_EQ(ini.text(),
            "; kept comment\n[Other]\nVolume=3\n\n[Preferences]\r\nVolume=2; note\r\n"
            "odd line\r\nPath=/p/\r\nThunder=0\r\n\r\n[Tail]\nx=1\ny=2\n");
  IniText fresh;
  fresh.Set("Preferences", "Path", "/d/");
  fresh.Set("Preferences", "Volume", "4000");
  EXPECT_EQ(fresh.text(), "[Preferences]\nPath=/d/\nVolume=4000\n");
  IniText other("[Other]\nk=v");
  other.Set("Preferences", "Volume", "1");
  EXPECT_EQ(other.text(), "[Other]\nk=v\n\n[Preferences]\nVolume=1\n");
}

}  // namespace
}  // namespace varnok
