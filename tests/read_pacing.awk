# Checks the pacing of a read in a zarvo-sim --trace ("HH:MM:SS.mmm  COMMAND"
# a line): from R000 on, the console gets a register request every 40 ms at
# the earliest, on absolute deadlines, so the span of n requests is at least
# (n - 1) x 40 ms, a few ms less for the trace's rounding to milliseconds.
# Usage: awk -v registers=N -f read_pacing.awk TRACE   (exit 0 when paced)
$2 == "R000" { reading = 1 }
reading && $2 ~ /^R[0-9A-F][0-9A-F][0-9A-F]$/ {
    split($1, t, ":")
    ms = (t[1] * 3600 + t[2] * 60 + t[3]) * 1000
    if (n == 0)
        first = ms
    last = ms
    n++
}
END {
    span = last - first
    floor = (n - 1) * 40 - 5
    printf "pacing: %d register requests in %d ms (at least %d)\n", n, span, floor
    exit !(n >= registers && span >= floor)
}
