#!/usr/bin/python3
"""The logic of bench/peers/office and bench/peers/ratios, with stand-in commands and timings
instead of the programs and peers: failed runs tried again, a case that cannot be measured
shown as missing while the rest is printed, and the medians and ranges of known timings."""
import argparse
import contextlib
import importlib.machinery
import importlib.util
import io
import json
import os
import pathlib
import queue
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # the scripts have no .py name; keep their caches out of the tree
_loader = importlib.machinery.SourceFileLoader('office', str(HERE / 'office'))
office = importlib.util.module_from_spec(importlib.util.spec_from_loader('office', _loader))
_loader.exec_module(office)
import whole_process  # noqa: E402  (office put its folder on the path)
_loader = importlib.machinery.SourceFileLoader('ratios', str(HERE / 'ratios'))
ratios = importlib.util.module_from_spec(importlib.util.spec_from_loader('ratios', _loader))
_loader.exec_module(ratios)
_loader = importlib.machinery.SourceFileLoader('postiva_claws', str(HERE / 'postiva_claws'))
postiva_claws = importlib.util.module_from_spec(importlib.util.spec_from_loader('postiva_claws', _loader))
_loader.exec_module(postiva_claws)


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
            if line.startswith('| ') and len(cells) == 6 and cells[0] != 'what':
                rows[cells[0]] = dict(zip(('cores', 'value_ours', 'value_peer', 'ratio', 'goal'), cells[1:]))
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
            self.assertEqual(row['value_peer'], 'LibreOffice missing')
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
            'cores': rows['known, time']['cores'], 'value_ours': '0.500 (0.400–0.600) s',
            'value_peer': 'peer 1.000 (0.800–1.100) s', 'ratio': '0.500 (0.400–0.750), 5 runs', 'goal': '≤ 0.6'})
        # Peaks 10/20 12/20 11/40 10/20 30/20: ratios 0.5 0.6 0.275 0.5 1.5.
        self.assertEqual(rows['known, peak memory']['value_ours'], '11.0 (10.0–30.0) MB')
        self.assertEqual(rows['known, peak memory']['ratio'], '0.500 (0.275–1.500), 5 runs')
        # Ours measured five times, the peer four; the ratio only over the runs that have both.
        self.assertEqual(rows['even, time']['value_ours'], '3.000 (1.000–5.000) s')
        self.assertEqual(rows['even, time']['value_peer'], 'peer 2.000 (2.000–2.000) s')
        self.assertEqual(rows['even, time']['ratio'], '1.250 (0.500–2.000), 4 runs')
        self.assertEqual(rows['even, peak memory']['ratio'], '0.500 (0.250–1.000), 4 runs')

    def test_the_number_of_runs_is_a_flag_with_a_default(self):
        rows, _ = self.run_office([{'case': 'c', 'ours': ['ours', ['true']], 'peer': ['peer', ['true']]}])
        self.assertTrue(rows['c, time']['ratio'].endswith(', 5 runs'))

    def test_every_row_names_its_cores_and_a_tool_on_several_threads_also_runs_on_one(self):
        allowed = sorted(os.sched_getaffinity(0))
        cores, one = allowed[-2:], allowed[-1]
        log = self.tmp / 'affinity'
        ours = ['sh', '-c', 'grep Cpus_allowed_list /proc/self/status >> "$1"', 'sh', str(log)]
        cases = [{'case': 'threads', 'ours': ['ours', ours], 'peer': ['peer', ['true']], 'one_core': True},
                 {'case': 'one thread', 'ours': ['ours', ['true']], 'peer': ['peer', ['true']]}]
        rows, _ = self.run_office(cases, '--runs', '2', '--cores', ','.join(map(str, cores)),
                                  '--one-core', str(one))
        shown = office.cores_text(cores)
        for case in ('threads, time', 'threads, peak memory', 'one thread, time', 'one thread, peak memory'):
            self.assertEqual(rows[case]['cores'], shown)
        for what in ('time', 'peak memory'):
            self.assertEqual(rows[f'… on one core, {what}']['cores'], str(one))
            self.assertTrue(rows[f'… on one core, {what}']['ratio'].endswith(', 2 runs'))
        # Taking turns: the tool on the run's cores, then on one core, in each run.
        seen = [line.split(':')[1].strip() for line in log.read_text().splitlines()]
        # The kernel writes spans with a hyphen and separates them with a bare comma.
        want = office.cores_text(cores).replace('–', '-').replace(', ', ',')
        self.assertEqual(seen, [want, str(one), want, str(one)])

    def test_cores_are_read_and_shown_as_spans(self):
        for text, cores, shown in (('12,13', [12, 13], '12–13'), ('12-13', [12, 13], '12–13'), ('3', [3], '3'),
                                   ('5,2,6-7', [2, 5, 6, 7], '2, 5–7')):
            self.assertEqual(office.core_list(text), cores)
            self.assertEqual(office.cores_text(cores), shown)

    def test_the_readme_section_between_the_marks_is_replaced_and_the_rest_kept(self):
        readme = self.tmp / 'README.md'
        before = ['# Title', 'text before', office.OFFICE_BEGIN, '| old | table |', 'old words', office.OFFICE_END,
                  'text after', '']
        readme.write_text('\n'.join(before))
        rows, _ = self.run_office([{'case': 'c', 'ours': ['ours', ['true']], 'peer': ['peer', ['true']]}],
                                  '--runs', '3', '--readme', str(readme))
        lines = readme.read_text().split('\n')
        self.assertEqual(lines[:3], before[:3])
        self.assertEqual(lines[-3:], before[-3:])
        section = lines[2:lines.index(office.OFFICE_END) + 1]
        self.assertNotIn('| old | table |', section)
        intro = ' '.join(section[1:section.index('')])
        self.assertIn('--runs 3 --readme', intro)  # the intro names the command that made it
        self.assertIn('median of 3 runs', intro)
        self.assertIn(office.HEAD[0], section)
        table_rows = [line for line in section if line.startswith('| c, ')]
        self.assertEqual(len(table_rows), 2)
        self.assertTrue(all(', 3 runs |' in line for line in table_rows))

    def test_a_readme_without_the_marks_is_refused_before_anything_runs(self):
        readme = self.tmp / 'README.md'
        readme.write_text('# Title\nno marks here\n')
        log = self.tmp / 'calls'
        with self.assertRaises(SystemExit) as e:
            self.run_office([{'case': 'c', 'ours': ['ours', ['sh', '-c', 'echo x >> "$1"', 'sh', str(log)]],
                              'peer': ['peer', ['true']]}], '--readme', str(readme))
        self.assertIn('has no section between the marks', str(e.exception))
        self.assertFalse(log.exists())
        self.assertEqual(readme.read_text(), '# Title\nno marks here\n')

    def test_cellaro_rows_give_both_sides_rounds_and_leave_a_peer_within_its_noise_out(self):
        case = '3 read 100k x 20 xlsx (to csv)'
        kept = [{'case': case, 'peer': 'libreoffice', 'ours': 1.0, 'theirs': 5.0, 'note': '', 'noise': 0.5,
                 'ratios': [0.2, 0.24, 0.2], 'ours_rounds': [1.0, 1.2, 0.8], 'peer_rounds': [5.0, 5.0, 4.0]},
                {'case': case, 'peer': 'gnumeric', 'ours': 1.0, 'theirs': 0.1, 'note': '', 'noise': 0.3,
                 'ratios': [], 'ours_rounds': [1.0, 1.2, 0.8], 'peer_rounds': [0.1, 0.4, 0.1]}]
        table = office.Table('12–13', '13')
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            office.cellaro_rows(table, kept)
        names = [r[0] for r in table.rows]
        read = names.index('Cellaro reads 100k × 20 XLSX (and writes CSV)')
        self.assertEqual(table.rows[read][1:5], ('12–13', '1.000 (0.800–1.200) s', 'LibreOffice 5.000 (4.000–5.000) s',
                                                 '0.200 (0.200–0.240), 3 runs'))
        self.assertEqual(names[read + 1], '… against Gnumeric')
        self.assertTrue(table.rows[read + 1][4].startswith('missing: the peer\'s part is within the spread'))
        # A case ratios did not measure is missing, not left out.
        self.assertTrue(table.rows[names.index('Cellaro writes 100k × 20 XLSX (from CSV)')][4].startswith('missing'))

    def test_postiva_rows_pair_the_same_runs_and_a_run_one_side_failed_in_pairs_nothing(self):
        got = {'sizes': [1000], 'rest': 60, 'opened': 20,
               'views': {'1000': {'list': [0.001, 0.002, 0.003], 'open': [0.001] * 3, 'step': [0.001] * 3}},
               # Postiva's window failed in run 1; Claws Mail in run 2.
               'window': {'1000': [{'run': 0, 'list': 0.4, 'list_after_window': 0.02, 'rest': 0.1},
                                   {'run': 2, 'list': 0.9, 'list_after_window': 0.05, 'rest': 0.1}]},
               'peer': {'1000': [{'run': 0, 'list': 0.1, 'rest': 0.0}, {'run': 1, 'list': 0.2, 'rest': 0.0}]}}
        table = office.Table('12–13', '13')
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            office.postiva_rows(table, got)
        rows = {r[0]: r for r in table.rows}
        start = rows["… from the start, the window's opening included, 1,000 messages"]
        # Ours 400 and 900 ms, Claws Mail 100 and 200 ms; only run 0 has both: 4.0.
        self.assertEqual(start[2:5], ('650.00 (400.00–900.00) ms', 'Claws Mail 150.00 (100.00–200.00) ms', '4.000, 1 run'))
        self.assertEqual(rows['… at rest, 60 s, 1,000 messages'][2], '0.10 (0.10–0.10) % of a core')
        views = rows['Postiva without a window (`bench_postiva_views`): the list shown, 1,000 messages']
        self.assertEqual(views[2:5], ('2.00 (1.00–3.00) ms', 'Claws Mail 150.00 (100.00–200.00) ms',
                                      '0.015 (0.010–0.020), 2 runs'))


class RatiosDriver(unittest.TestCase):
    """The reading case of bench/peers/ratios with the engine and LibreOffice stood in for."""

    def convert(self, lo_full, lo_empty, rounds=3, tries=2):
        """Rows of the case; lo_full/lo_empty: the conversion's seconds per call, an exception a failure."""
        w = ratios.Work(argparse.Namespace(build='/nonexistent', rounds=rounds, tries=tries), '/nonexistent')
        ours = iter([1.0, 1.2, 0.8, 1.1, 0.9][:rounds])
        w.ours = lambda *argv: (next(ours), 'read 0.5')
        calls = {'full': iter(lo_full), 'empty': iter(lo_empty)}

        def lo(src, to, mode=1):
            got = next(calls['empty' if 'empty' in src else 'full'])
            if isinstance(got, Exception):
                raise got
            return got, 'out.csv'
        w.lo = lo
        w.gnumeric = lambda src, to, recalc=False: (0.5 if 'empty' in src else 2.5, 'out.csv')
        rows = []
        with contextlib.redirect_stderr(io.StringIO()) as err:
            ratios.convert_case(w, '3 read', ['gnumeric', 'libreoffice'], rows, ['read'], 'grid.xlsx', 'empty.xlsx',
                                'csv', '')
        return {r[1]: r for r in rows}, err.getvalue()

    @staticmethod
    def shown(row):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            ratios.Table().append(row)
        return out.getvalue()

    def test_known_timings_give_medians_and_the_range_of_the_rounds_ratios(self):
        # LibreOffice's reading round by round: 5, 5, 4 s; ours 1.0, 1.2, 0.8: ratios 0.2, 0.24, 0.2.
        rows, _ = self.convert([6.0, 7.0, 5.0], [1.0, 2.0, 1.0])
        lo = rows['libreoffice']
        self.assertEqual((lo[2], lo[3]), (1.0, 5.0))  # medians: ours 1.0, peer 6 - 1
        self.assertIn(' 0.20 (0.20–0.24), 3 runs ', self.shown(lo))
        self.assertIn(' 0.50 (0.40–0.60), 3 runs ', self.shown(rows['gnumeric']))

    def test_the_rows_keep_both_sides_rounds_for_the_office_table(self):
        rows, _ = self.convert([6.0, 7.0, 5.0], [1.0, 2.0, 1.0])
        table = ratios.Table()
        with contextlib.redirect_stdout(io.StringIO()):
            table.append(rows['libreoffice'])
        kept = table.kept[0]
        self.assertEqual(kept['ours_rounds'], [1.0, 1.2, 0.8])
        self.assertEqual(kept['peer_rounds'], [5.0, 5.0, 4.0])  # each round's full less its empty conversion

    def test_a_conversion_that_fails_once_is_tried_again(self):
        boom = ratios.Failed('soffice failed: source file could not be loaded')
        rows, err = self.convert([6.0, boom, 7.0, 5.0], [1.0, 2.0, 1.0])
        self.assertIn('could not be loaded (trying again)', err)
        self.assertIn(' 0.20 (0.20–0.24), 3 runs ', self.shown(rows['libreoffice']))

    def test_a_conversion_that_always_fails_is_missing_and_the_other_peer_still_shown(self):
        boom = ratios.Failed('soffice failed: source file could not be loaded')
        rows, err = self.convert([boom] * 6, [1.0, 2.0, 1.0])
        self.assertIn('left out of this run after 2 tries', err)
        self.assertTrue(rows['libreoffice'][4].startswith('missing: libreoffice failed in every round'))
        self.assertIn(' missing ', self.shown(rows['libreoffice']))
        self.assertIn(' 0.50 (0.40–0.60), 3 runs ', self.shown(rows['gnumeric']))


class PostivaClawsDriver(unittest.TestCase):
    """bench/peers/postiva_claws with Claws Mail's runs stood in for, and its part in office."""

    def test_a_failed_start_is_tried_again_and_one_that_never_comes_to_rest_is_left_out(self):
        figures = {'list': 0.1, 'open': 0.05, 'step': 0.004}
        seen = iter([RuntimeError('Claws Mail did not come to rest within 600 s'), figures,
                     RuntimeError('no rest'), RuntimeError('no rest')])

        def claws_run(n, work, display):
            got = next(seen)
            if isinstance(got, Exception):
                raise got
            return got
        with mock.patch.object(postiva_claws, 'claws_run', claws_run), \
                contextlib.redirect_stderr(io.StringIO()) as err:
            got = postiva_claws.claws_runs(1000, '/nonexistent', ':0', 2, 2)
        self.assertEqual(got, [figures])
        self.assertIn('did not come to rest within 600 s (trying again)', err.getvalue())
        self.assertIn('no rest (left out of this run after 2 tries)', err.getvalue())

    def test_medians_ranges_and_a_size_never_measured(self):
        ours = {n: {'list': [0.001, 0.002, 0.003], 'open': [0.001] * 3, 'step': [0.001] * 3} for n in (1000, 10000)}
        peer = {1000: [{'list': t, 'open': 0.01, 'step': 0.002} for t in (0.05, 0.1, 0.2)], 10000: []}
        with contextlib.redirect_stdout(io.StringIO()) as out:
            postiva_claws.print_table(ours, peer, [1000, 10000], 3)
        rows = {tuple(c.strip() for c in line.strip('|').split('|')[:2]): [c.strip() for c in line.strip('|').split('|')[2:]]
                for line in out.getvalue().splitlines()[2:]}
        # Ours 2 ms against Claws Mail's 50, 100 and 200 ms.
        self.assertEqual(rows[('list shown', '1,000')],
                         ['2.00 (1.00–3.00) ms', '100.00 (50.00–200.00) ms', '0.020 (0.010–0.040), 3 runs'])
        for case in ('list shown', 'largest thread opened', 'scroll step (CPU)'):
            self.assertEqual(rows[(case, '10,000')][1:], ['missing', 'missing: Claws Mail failed in every run'])

    def test_the_window_table_sets_each_row_beside_claws_mails_same_runs(self):
        mine = {1000: [{'list': 0.4, 'list_after_window': 0.02, 'open': 0.1, 'rest': 0.02, 'rest_wakes': 3,
                        'rest_frames': 2},
                       {'list': 0.6, 'list_after_window': 0.04, 'open': 0.3, 'rest': 0.0, 'rest_wakes': 1,
                        'rest_frames': 0}],
                10000: []}
        peer = {1000: [{'list': 0.1, 'open': 0.05, 'rest': 0.0}, {'list': 0.3, 'open': 0.15, 'rest': 0.0}],
                10000: [{'list': 0.5, 'open': 0.1}]}
        with contextlib.redirect_stdout(io.StringIO()) as out:
            postiva_claws.print_window_table(mine, peer, [1000, 10000])
        rows = {tuple(c.strip() for c in line.strip('|').split('|')[:2]): [c.strip() for c in line.strip('|').split('|')[2:]]
                for line in out.getvalue().splitlines() if line.startswith('| ') and not line.startswith('| case')}
        self.assertEqual(rows[('list shown from the start (wall)', '1,000')],
                         ['500.00 (400.00–600.00) ms', '200.00 (100.00–300.00) ms', '2.500, 2 runs'])
        # Claws Mail's list is timed in a window already up: the row after the window's first frame faces it.
        self.assertEqual(rows[("list shown after the window's first frame (wall)", '1,000')][1:],
                         ['200.00 (100.00–300.00) ms', '0.150, 2 runs'])
        self.assertEqual(rows[('at rest, 60 s (% of a core)', '1,000')][2], 'inf, 2 runs')
        self.assertEqual(rows[('largest thread opened (wall)', '10,000')], ['missing', '100.00 ms', ''])
        self.assertIn('1,000: 3, 2; 1,000: 1, 0', out.getvalue())

    def test_the_window_table_gives_the_frames_a_wheel_step_builds_and_presents(self):
        mine = {1000: [{'step': 0.006, 'step_frames': 2.05, 'step_presented': 1.0},
                       {'step': 0.007, 'step_frames': 2.5, 'step_presented': 1.4}]}
        peer = {1000: [{'step': 0.004}, {'step': 0.004}]}
        with contextlib.redirect_stdout(io.StringIO()) as out:
            postiva_claws.print_window_table(mine, peer, [1000])
        rows = {tuple(c.strip() for c in line.strip('|').split('|')[:2]): [c.strip() for c in line.strip('|').split('|')[2:]]
                for line in out.getvalue().splitlines() if line.startswith('| ') and not line.startswith('| case')}
        # Counts, not times; Claws Mail tells no frames.
        self.assertEqual(rows[('scroll step, frames built a step', '1,000')], ['2.27 (2.05–2.50)', 'no frame signal', ''])
        self.assertEqual(rows[('scroll step, frames presented a step', '1,000')], ['1.20 (1.00–1.40)', 'no frame signal', ''])

    def test_the_frame_lines_carry_the_counts_without_a_request(self):
        win = postiva_claws.PostivaWindow.__new__(postiva_claws.PostivaWindow)
        win.lines, win.last_counts = queue.Queue(), (0, 0)
        win.lines.put((0, ['frame', '40', '1000', '2000', '100']))
        win.lines.put((0, ['frame', '41', '3000', '4000', '102']))
        win.send = mock.Mock()
        self.assertEqual(win.drain(), [1000, 3000])
        self.assertEqual(win.last_counts, (102, 41))
        win.send.assert_not_called()

    def test_another_process_s_cpu_time_is_read_from_its_clock_below_the_tick(self):
        # A child that spins on two threads for a while, one of them ended before the reading.
        code = ('import threading, time\n'
                'def spin(s):\n'
                '    end = time.thread_time() + s\n'
                '    while time.thread_time() < end: pass\n'
                't = threading.Thread(target=spin, args=(0.15,)); t.start(); spin(0.15); t.join()\n'
                'print(flush=True); time.sleep(30)\n')
        child = subprocess.Popen([sys.executable, '-c', code], stdout=subprocess.PIPE, text=True)
        try:
            child.stdout.readline()
            fine, ticks = postiva_claws.cpu_clock_seconds(child.pid), postiva_claws.cpu_seconds(child.pid)
        finally:
            child.kill()
            child.wait()
        self.assertGreaterEqual(fine, 0.3)
        self.assertAlmostEqual(fine, ticks, delta=0.03)
        self.assertNotAlmostEqual(fine * 100, round(fine * 100), places=6)

    def test_a_wheel_run_counts_the_frames_of_its_steps(self):
        win = postiva_claws.PostivaWindow.__new__(postiva_claws.PostivaWindow)
        win.env, win.proc = {}, mock.Mock(pid=1)
        # Frames built and presented as the last frame line before the steps gave them, and the
        # loop's wake-ups, frames built and presented asked for after them.
        win.last_counts = (100, 40)
        counts = iter([[70, 141, 61]])
        win.stats = lambda: next(counts)
        win.drain = lambda: []
        cpu = iter([1.0, 1.12])
        found = mock.Mock(stdout='42\n')
        with mock.patch.object(postiva_claws.subprocess, 'run', return_value=found), \
                mock.patch.object(postiva_claws, 'until_quiet'), \
                mock.patch.object(postiva_claws.time, 'sleep'), \
                mock.patch.object(postiva_claws, 'cpu_clock_seconds', lambda pid: next(cpu)):
            step, _, frames, presented = win.wheel(20)
        self.assertAlmostEqual(step, 0.006)
        self.assertAlmostEqual(frames, 2.05)
        self.assertAlmostEqual(presented, 1.05)

    def test_the_window_runs_start_with_the_cache_folder_a_first_start_filled(self):
        calls = []

        def cold_start(build, n, work, display, now, cache):
            calls.append(('cold', cache))
            return 0.5

        def window_run(build, n, work, display, now, cache=None):
            calls.append(('run', cache))
            return {'list': 0.1}

        def claws_run(n, work, display, now=None):
            return {'list': 0.2}
        with mock.patch.object(postiva_claws, 'cold_start', cold_start), \
                mock.patch.object(postiva_claws, 'window_run', window_run), \
                mock.patch.object(postiva_claws, 'claws_run', claws_run):
            peer, mine = postiva_claws.claws_runs(1000, '/nonexistent', ':0', 3, 2, window='build/release')
        self.assertEqual([c[0] for c in calls], ['cold', 'run', 'run', 'run'])
        self.assertEqual(len({c[1] for c in calls}), 1)
        self.assertIsNotNone(calls[0][1])
        # The first start's list once, beside the first run: its median is that one start.
        self.assertEqual([r.get('list_cold') for r in mine], [0.5, None, None])
        with contextlib.redirect_stdout(io.StringIO()) as out:
            postiva_claws.print_window_table({1000: mine}, {1000: peer}, [1000])
        self.assertIn('| list shown from the first start, the cache folder empty (wall) | 1,000 | 500.00 ms | '
                      '200.00 (200.00–200.00) ms | 2.500, 1 runs |', out.getvalue())

    def test_office_shows_the_postiva_part_missing_when_it_fails(self):
        failed = subprocess.CompletedProcess([], 1, stdout='')
        table = office.Table()
        with mock.patch.object(office.subprocess, 'run', return_value=failed) as run, \
                contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            office.postiva(argparse.Namespace(postiva_sizes='1000', runs=3, tries=3, postiva_rest=60),
                           pathlib.Path('/nonexistent'), table)
        self.assertEqual(table.rows[0][4], 'missing: bench/peers/postiva_claws ended with 1')
        # The table's run measures Postiva through its own window too.
        self.assertIn('--window', run.call_args.args[0])


if __name__ == '__main__':
    unittest.main()
