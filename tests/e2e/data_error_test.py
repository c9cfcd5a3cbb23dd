"""A data file the program cannot use, end to end: the message is shown, and
once the user has closed it the program ends with a failure status that a
session manager or a script can see."""

import os
import sys
import unittest

from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
BOUND = 60  # seconds; every wait ends as soon as its condition holds


class DataErrorTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)

    def test_an_unusable_data_file_ends_the_program_with_a_failure_status(self):
        self.x.write_settings(DataLocation=0)
        # A folder where the private data set's group names should be.
        os.makedirs(os.path.join(self.x.private_folder, "Groupnames.dat"))
        proc = self.x.korrimo()
        box = wait_for(lambda: self.x.managed_window("^ Korrimo$"), timeout=BOUND)
        self.assertTrue(box, "no message")
        self.assertIsNone(proc.poll(), "ended before the message was closed")
        self.x.close(box)
        self.assertEqual(proc.wait(BOUND), 1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
