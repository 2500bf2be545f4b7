#!/usr/bin/python3
"""bench/peers/office's own logic, with stand-in commands instead of the programs and peers:
failed runs tried again, a case that cannot be measured shown as missing while the rest is
printed, and the medians and ranges of known timings."""
import contextlib
import importlib.machinery
import importlib.util
import io
import json
import pathlib
import sys
import tempfile
import unittest
from unittest import mock

HERE = pathlib.Path(__file__).resolve().parent
_loader = importlib.machinery.SourceFileLoader('office', str(HERE / 'office'))
office = importlib.util.module_from_spec(importlib.util.spec_from_loader('office', _loader))
_loader.exec_module(office)
import whole_process  # noqa: E402  (office put its folder on the path)


class OfficeDriver(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = pathlib.Path(self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def run_office(self, cases, *args):
        """The table's rows by case, and what went to stderr."""
        spec = self.tmp / 'cases.json'
        spec.write_text(json.dumps(cases))
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            office.main(['--stand-ins', str(spec), *args])
        rows = {}
        for line in out.getvalue().splitlines():
            cells = [c.strip() for c in line.strip('|').split('|')]
            if line.startswith('| ') and len(cells) == 7 and cells[0] != 'case':
                rows[cells[0]] = dict(zip(('ours', 'value_ours', 'peer', 'value_peer', 'ratio', 'goal'), cells[1:]))
        return rows, err.getvalue()

    def test_a_peer_that_fails_once_is_tried_again_and_measured(self):
        state, log = self.tmp / 'failed-once', self.tmp / 'calls'
        flaky = ['sh', '-c', 'echo x >> "$2"; [ -e "$1" ] && exit 0; : > "$1"; echo "no profile yet" >&2; exit 1',
                 'sh', str(state), str(log)]
        rows, err = self.run_office([{'case': 'flaky', 'ours': ['ours', ['true']], 'peer': ['peer', flaky]}],
                                    '--runs', '3', '--tries', '3')
        self.assertEqual(len(log.read_text().splitlines()), 4)  # three runs and one try again
        self.assertIn('no profile yet (trying again)', err)
        for what in ('time', 'peak memory'):
            row = rows[f'flaky, {what}']
            self.assertRegex(row['ratio'], r'^\d+\.\d{3} \(\d+\.\d{3}–\d+\.\d{3}\), 3 runs$')
            self.assertNotIn('missing', row['value_peer'])

    def test_a_peer_that_always_fails_is_missing_and_the_other_rows_still_print(self):
        log = self.tmp / 'calls'
        broken = ['sh', '-c', 'echo x >> "$1"; echo "conversion failed" >&2; exit 3', 'sh', str(log)]
        cases = [{'case': 'broken', 'ours': ['ours', ['true']], 'peer': ['LibreOffice', broken]},
                 {'case': 'fine', 'ours': ['ours', ['true']], 'peer': ['peer', ['true']]}]
        rows, err = self.run_office(cases, '--runs', '2', '--tries', '3')
        self.assertEqual(len(log.read_text().splitlines()), 6)  # bounded: tries in every run, no more
        self.assertIn('conversion failed (left out of this run after 3 tries)', err)
        for what in ('time', 'peak memory'):
            row = rows[f'broken, {what}']
            self.assertEqual(row['value_peer'], 'missing')
            self.assertEqual(row['ratio'], 'missing: LibreOffice failed in every run')
            self.assertNotIn('missing', row['value_ours'])  # ours was measured and is shown
            self.assertTrue(rows[f'fine, {what}']['ratio'].endswith(', 2 runs'))

    def test_medians_and_ranges_of_known_timings(self):
        # (seconds, peak MB) of each run; a RuntimeError is a failed try.
        boom = RuntimeError('stand-in failure')
        timings = {
            'ours': [(0.5, 10.0), (0.4, 12.0), (0.6, 11.0), (0.45, 10.0), (0.55, 30.0)],
            # The third run fails once and is measured on its second try.
            'peer': [(1.0, 20.0), (1.0, 20.0), boom, (0.8, 40.0), (1.0, 20.0), (1.1, 20.0)],
            'even-ours': [(1.0, 1.0), (2.0, 1.0), (3.0, 1.0), (4.0, 1.0), (5.0, 1.0)],
            # The last run never succeeds: it is left out, four runs remain.
            'even-peer': [(2.0, 2.0), (2.0, 4.0), (2.0, 1.0), (2.0, 2.0), boom, boom],
        }
        seen = {k: iter(v) for k, v in timings.items()}

        def measure(cmd, out=None):
            got = next(seen[cmd[0]])
            if isinstance(got, Exception):
                raise got
            return got

        cases = [{'case': 'known', 'ours': ['ours', ['ours']], 'peer': ['peer', ['peer']], 'time_goal': '≤ 0.6'},
                 {'case': 'even', 'ours': ['ours', ['even-ours']], 'peer': ['peer', ['even-peer']]}]
        with mock.patch.object(whole_process, 'measure', measure):
            rows, _ = self.run_office(cases, '--runs', '5', '--tries', '2')
        # Ratios run by run: 0.5 0.4 0.75 0.45 0.5.
        self.assertEqual(rows['known, time'], {
            'ours': 'ours', 'value_ours': '0.500 (0.400–0.600) s', 'peer': 'peer',
            'value_peer': '1.000 (0.800–1.100) s', 'ratio': '0.500 (0.400–0.750), 5 runs', 'goal': '≤ 0.6'})
        # Peaks 10/20 12/20 11/40 10/20 30/20: ratios 0.5 0.6 0.275 0.5 1.5.
        self.assertEqual(rows['known, peak memory']['value_ours'], '11.0 (10.0–30.0) MB')
        self.assertEqual(rows['known, peak memory']['ratio'], '0.500 (0.275–1.500), 5 runs')
        # Ours measured five times, the peer four; the ratio only over the runs that have both.
        self.assertEqual(rows['even, time']['value_ours'], '3.000 (1.000–5.000) s')
        self.assertEqual(rows['even, time']['value_peer'], '2.000 (2.000–2.000) s')
        self.assertEqual(rows['even, time']['ratio'], '1.250 (0.500–2.000), 4 runs')
        self.assertEqual(rows['even, peak memory']['ratio'], '0.500 (0.250–1.000), 4 runs')

    def test_the_number_of_runs_is_a_flag_with_a_default(self):
        rows, _ = self.run_office([{'case': 'c', 'ours': ['ours', ['true']], 'peer': ['peer', ['true']]}])
        self.assertTrue(rows['c, time']['ratio'].endswith(', 5 runs'))


if __name__ == '__main__':
    unittest.main()
