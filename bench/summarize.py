#!/usr/bin/python3
# Reads the "measure<TAB>tool<TAB>value" lines bench/run-all.sh collects
# (times in ms, memory in MB), one line per round, and prints per measure the
# median of each tool, its ratio to Velkaro's median, and the target.
import collections, statistics, sys

NAMES = {
    'BM_ScanFolder': 'Velkaro', 'BM_FindSort': 'find | sort',
    'BM_VelkaroReadBothTags': 'Velkaro', 'BM_TagLibReadBothTags': 'TagLib',
    'velkaro-cli tags --tsv': 'Velkaro (velkaro-cli tags)',
    'BM_WindowRun': 'Velkaro window', 'BM_CliRun': 'the same run by the CLI',
    'BM_Mp3SecondPreview': 'Velkaro, files unchanged', 'BM_Mp3FirstPreview': 'first preview (tags read)',
}

def place(measure, tool):
    """The measure and tool name a raw line belongs under."""
    if measure == 'save a title, 10 MB file':
        row = measure + (', tag has no room' if 'NoRoom' in tool else ', tag has room')
        if 'TagLib' in tool:
            return row, 'TagLib and then an fsync' if 'ThenFsync' in tool else 'TagLib'
        return row, 'Velkaro'
    if measure == 'window, 100,000 items':
        if tool.endswith(':rss_MB'):
            return 'window, 100,000 items: resident memory (MB)', 'Velkaro'
        return 'window, 100,000 items: keystroke to updated view', 'Velkaro'
    if measure.startswith('preview of') and 'RunPreview' in measure:
        return measure + (', files in a real folder' if 'RealFolder' in tool else ''), 'Velkaro'
    return measure, NAMES.get(tool.split('/')[0], tool)

def is_velkaro(tool):
    return tool.lower().startswith('velkaro')

# (measure contains, tool contains) -> (text, check of ratio = tool / Velkaro, or of Velkaro's value);
# the first that fits a row is its target.
RATIO_TARGETS = [
    ('tags from names', 'mutagen', 'Velkaro at most 0.6x mutagen', lambda r: r >= 1 / 0.6),
    ('peak memory', 'mmv', 'Velkaro at most mmv', lambda r: r >= 1),
    ('peak memory', '', '', None),
    ('preview of a folder', 'ls -v', 'Velkaro within 1.0x', lambda r: r >= 1),
    ('rename', 'renameat2', 'Velkaro within 1.25x', lambda r: r >= 1 / 1.25),
    ('rename', 'mmv', 'Velkaro faster', lambda r: r > 1),
    ('rename', 'perl', 'Velkaro faster', lambda r: r > 1),
    ('folder scan', 'find', 'Velkaro within 1.2x', lambda r: r >= 1 / 1.2),
    ('in process', 'TagLib', 'Velkaro 1.5x faster', lambda r: r >= 1.5),
    ('tag has no room', 'fsync', '', None),
    ('tag has no room', 'TagLib', 'Velkaro at most TagLib', lambda r: r >= 1),
    ("window's run", 'CLI', 'window within 2x of the CLI', lambda r: r >= 0.5),
    ('MP3 page', 'first', 'unchanged files 10x faster', lambda r: r >= 10),
]
ABSOLUTE_TARGETS = [
    ('keystroke', 'under 50 ms', lambda v: v < 50),
    ('(RunPreview)', 'under 30 ms', lambda v: v < 30),
    ('resident memory', 'under 150 MB', lambda v: v < 150),
    ('start-up', 'under 500 ms', lambda v: v < 500),
]

values = collections.defaultdict(list)
order = []
for line in open(sys.argv[1], encoding='utf-8'):
    parts = line.rstrip('\n').split('\t')
    if len(parts) != 3:
        continue
    measure, tool = place(parts[0], parts[1])
    if (measure, tool) not in values:
        order.append((measure, tool))
    values[(measure, tool)].append(float(parts[2]))

measures = []
for m, _ in order:
    if m not in measures:
        measures.append(m)

print()
print('%-52s %-28s %10s %6s %9s  %s' % ('measure', 'tool', 'median', 'runs', 'ratio', 'target'))
for m in measures:
    tools = [t for mm, t in order if mm == m]
    tools.sort(key=lambda t: (not is_velkaro(t), t))
    base = next((statistics.median(values[(m, t)]) for t in tools if is_velkaro(t)), None)
    unit = 'MB' if 'memory' in m else 'ms'
    for t in tools:
        v = statistics.median(values[(m, t)])
        ratio, target = '', ''
        if is_velkaro(t):
            for key, text, check in ABSOLUTE_TARGETS:
                if key in m:
                    target = '%s: %s' % (text, 'met' if check(v) else 'NOT met')
        elif base:
            r = v / base
            ratio = '%.2fx' % r
            for mkey, tkey, text, check in RATIO_TARGETS:
                if mkey in m and tkey.lower() in t.lower():
                    if check:
                        target = '%s: %s' % (text, 'met' if check(r) else 'NOT met')
                    break
        print('%-52s %-28s %7.1f %-2s %6d %9s  %s' % (m, t, v, unit, len(values[(m, t)]), ratio, target))
    print()
print('ratio: the tool\'s median divided by Velkaro\'s (above 1: Velkaro is faster).')
