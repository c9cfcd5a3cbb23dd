"""The layer check finds both kinds of fault in a small tree, and passes a sound one."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import layers_check  # noqa: E402


def tree(files):
    root = tempfile.mkdtemp(prefix="layers-")
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)
    return root


class LayersCheckTest(unittest.TestCase):
    def test_sound_tree_passes(self):
        root = tree({"store/a.cpp": '#include "platform/platform.h"\n#include <QString>\n',
                     "platform/x.cpp": "#include <xcb/xcb.h>\n",
                     "startup/m.cpp": '#include "mainwindow/main_window.h"\n'})
        self.assertEqual(layers_check.problems(root), [])

    def test_faults_are_named(self):
        cases = [
            ("store/a.cpp", '#include "mainwindow/main_window.h"\n', "store/ must not include mainwindow/"),
            ("mainwindow/e.cpp", '#include "startup/clock.h"\n', "mainwindow/ must not include startup/"),
            ("mainwindow/e.cpp", '#include "contacteditor/contact_editor.h"\n',
             "mainwindow/ must not include contacteditor/"),
            ("ui/l.cpp", "#include <X11/Xlib.h>\n", "only platform/ may include <X11/Xlib.h>"),
            ("dialing/d.cpp", "#  include <QSerialPort>\n", "only platform/ may include <QSerialPort>"),
            ("extras/z.cpp", "\n", "extras/: not in any layer"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path, text=text):
                found = layers_check.problems(tree({path: text}))
                self.assertEqual(len(found), 1, found)
                self.assertIn(message, found[0])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
