#!/usr/bin/env python3
"""scripts/check-structure against faults planted in a copy of the sources, and against code that
looks like a fault but is none."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(REPO, "scripts", "check-structure")

POLL_PROLOGUE = '#include "platform/GuardedWait.h"\n#include "platform/TickClock.h"\n\n'

# Each case: files to add (path below the copy: text), folders to remove, and the lines the check
# must print (every fragment of a tuple in one line).
PLANTED = [
    ("angle-bracket include of our own header",
     {"src/can/Planted.cpp": "#include <QString>\n#include <shell/App.h>\n"},
     [],
     [("src/can/Planted.cpp:2", "in angle brackets"), ("src/can/Planted.cpp:2", "can includes shell/App.h")]),
    ("two tool windows that include each other",
     {"src/windows/loco/Planted.cpp": '#include "windows/keyboard/KeyboardCore.h"\n',
      "src/windows/keyboard/Planted.cpp": '#include "windows/loco/LocoCab.h"\n'},
     [],
     [("folders that include each other: windows/keyboard, windows/loco",),
      ("src/windows/loco/Planted.cpp:1", "beside it"), ("src/windows/keyboard/Planted.cpp:1", "beside it")]),
    ("a folder without a rank",
     {"src/util/Planted.cpp": '#include "shell/App.h"\n'},
     [],
     [("src/util: a folder without a rank",)]),
    ("a ranked folder that is gone",
     {},
     ["src/windows/json"],
     [("src/windows/json: ranked",)]),
    ("an include reaching out of the program",
     {"src/common/Planted.cpp": '#include "../../tests/support/TestSupport.h"\n'},
     [],
     [("src/common/Planted.cpp:1", "tests/support/TestSupport.h, which is not part of the program")]),
    ("a loop on the tick clock",
     {"src/windows/loco/Poll.cpp": POLL_PROLOGUE + "void spin(qint64 n)\n{\n"
      "    const qint64 end = TickClock::ticks() + n;\n"
      "    while (TickClock::ticks() < end) {\n    }\n}\n"},
     [],
     [("src/windows/loco/Poll.cpp:7", "polling loop", "condition reads the tick clock")]),
    ("a do loop on the tick clock, waiting no time",
     {"src/channels/Poll.cpp": POLL_PROLOGUE + "bool pause(QObject* o, qint64 end)\n{\n"
      "    do {\n        if (!waitTicksFor(o, 0))\n            return false;\n"
      "    } while (TickClock::ticks() < end);\n    return true;\n}\n"},
     [],
     [("src/channels/Poll.cpp:6", "polling loop")]),
    ("one-tick waits until a flag turns",
     {"src/setup/Poll.cpp": POLL_PROLOGUE + "bool answered = false;\nvoid waitAnswer(QObject* o)\n{\n"
      "    for (;;) {\n        if (answered || !waitTicksFor(o, 1))\n            return;\n    }\n}\n"},
     [],
     [("src/setup/Poll.cpp:7", "one tick at a time")]),
    ("a loop that waits and reads the clock in its body, the inner of two",
     {"src/setup/Poll2.cpp": POLL_PROLOGUE + "void rows(QObject* o, int n, qint64 end)\n{\n"
      "    for (int r = 0; r < n; ++r) {\n"
      "        while (true) {\n            waitTicksFor(o, 0);\n"
      "            if (TickClock::ticks() >= end)\n                break;\n        }\n    }\n}\n"},
     [],
     [("src/setup/Poll2.cpp:7", "reads the tick clock round after round")]),
    ("waits that hold the whole program",
     {"src/channels/Block.cpp": "#include <QSerialPort>\n#include <QThread>\n\nvoid block(QSerialPort& p)\n{\n"
      "    QThread::yieldCurrentThread();\n    p.waitForBytesWritten(1000);\n    QThread::msleep(5);\n"
      "    p.waitForReadyRead(50);\n}\n"},
     [],
     [("src/channels/Block.cpp:6", "yields"), ("src/channels/Block.cpp:7", "blocks"),
      ("src/channels/Block.cpp:8", "sleeps"), ("src/channels/Block.cpp:9", "blocks")]),
]

# Code the check must leave alone: words and includes in comments and strings, work loops that let
# events in, waits of their own length, the guarded helpers, and anything in platform.
LEGITIMATE = {
    "src/windows/loco/Fine.cpp": POLL_PROLOGUE + "#include <QNetworkReply>\n#include <QString>\n"
    "/*\n#include \"shell/App.h\"\n*/\n\n"
    "bool rowsDone = false;\n"
    "bool work(QObject* o, int rows, QNetworkReply* reply)\n{\n"
    "    // while (TickClock::ticks() < end) waitTicksFor(o, 1);\n"
    "    /* for (;;) { QThread::yieldCurrentThread(); } */\n"
    "    const QString s = QStringLiteral(\"while (TickClock::ticks() < end) waitForReadyRead(1)\");\n"
    "    const qint64 started = TickClock::ticks();\n"
    "    for (int r = 0; r < rows; ++r) {\n"
    "        if (!waitTicksFor(o, 0))\n            return false;\n    }\n"
    "    for (int i = 0; i < 3; ++i)\n        if (!waitTicksFor(o, 10))\n            return false;\n"
    "    if (!waitUntilFor(o, 60, [] { return rowsDone; }))\n        return false;\n"
    "    if (!waitForSignalFor(o, 300, reply, &QNetworkReply::finished))\n        return false;\n"
    "    return TickClock::ticks() > started && !s.isEmpty();\n}\n",
    "src/platform/Fine.cpp": POLL_PROLOGUE + "void spin(qint64 end)\n{\n"
    "    while (TickClock::ticks() < end)\n        TickClock::waitTicks(1);\n}\n",
}


def copy_of_sources():
    root = tempfile.mkdtemp(prefix="structure-")
    shutil.copytree(os.path.join(REPO, "src"), os.path.join(root, "src"))
    # For the include that reaches out of src.
    os.makedirs(os.path.join(root, "tests", "support"))
    shutil.copy(os.path.join(REPO, "tests", "support", "TestSupport.h"), os.path.join(root, "tests", "support"))
    return root


def run_check(root):
    done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, check=False)
    return done.returncode, done.stdout.splitlines()


def plant(root, files, removed):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    for rel in removed:
        shutil.rmtree(os.path.join(root, rel))


class CheckStructure(unittest.TestCase):
    def test_planted_faults_fail(self):
        for name, files, removed, expected in PLANTED:
            with self.subTest(name):
                root = copy_of_sources()
                try:
                    plant(root, files, removed)
                    code, lines = run_check(root)
                finally:
                    shutil.rmtree(root)
                self.assertEqual(code, 1)
                for fragments in expected:
                    self.assertTrue(any(all(f in line for f in fragments) for line in lines),
                                    f"no line with {fragments}:\n" + "\n".join(lines))

    def test_legitimate_code_passes(self):
        root = copy_of_sources()
        self.addCleanup(shutil.rmtree, root)
        plant(root, LEGITIMATE, [])
        _, lines = run_check(root)
        named = [line for line in lines if any(rel in line for rel in LEGITIMATE)]
        self.assertEqual(named, [])


if __name__ == "__main__":
    unittest.main()
