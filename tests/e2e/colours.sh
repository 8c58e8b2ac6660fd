# Sourced after xvfb_session.sh by the scripts that judge what the scene shows: pixel counts
# of a screenshot's rectangle by colour family, and polling for a condition on screen.
# Rectangles are ImageMagick geometries WxH+X+Y in window pixels (the window is 700 x 600,
# the menu bar its top 19 rows).

# e2e_classes SHOT RECT: counts the rectangle's pixels by colour family; prints "family
# count" lines and "total n". The scene is lit, so shading and highlights move a colour's
# value and saturation but hardly its hue: the families are hue ranges, wide on purpose.
# They may overlap (a banner's "blue" covers both block blues).
e2e_classes() {
    convert "$E2E_TMP/$1.png" -crop "$2" +repage -depth 8 txt:- |
        awk -F'[(),]+' '
        NR > 1 {
            r = $3; g = $4; b = $5
            mx = r; if (g > mx) mx = g; if (b > mx) mx = b
            mn = r; if (g < mn) mn = g; if (b < mn) mn = b
            d = mx - mn; v = mx / 255; s = mx > 0 ? d / mx : 0
            if (d == 0) h = 0
            else if (mx == r) { h = 60 * (g - b) / d; if (h < 0) h += 360 }
            else if (mx == g) h = 60 * (b - r) / d + 120
            else h = 60 * (r - g) / d + 240
            n++
            if (v < 0.12) c["dark"]++
            if (s < 0.12 && v >= 0.25 && v < 0.95) c["grey"]++
            if (s < 0.12 && v >= 0.25 && v < 0.7) c["midgrey"]++
            if (s < 0.12 && v >= 0.95) c["white"]++
            if (v >= 0.7 && s >= 0.1 && s < 0.3 && h >= 25 && h < 55) c["beige"]++
            if (v >= 0.35 && s >= 0.25 && s < 0.7 && h >= 20 && h < 45) c["wood"]++
            if (v < 0.15 || s < 0.4) next
            if (h >= 52 && h < 75) c["yellow"]++
            if (h >= 95 && h < 140) c["green"]++
            if (h >= 188 && h < 216) c["skyblue"]++
            if (h >= 232 && h < 263) c["deepblue"]++
            if (h >= 285 && h < 313) c["purple"]++
            if (h >= 328 && h < 353) c["crimson"]++
            if ((h >= 355 || h < 12) && s >= 0.6) c["red"]++
            if (h >= 15 && h < 36 && s >= 0.5) c["orange"]++
            if (h >= 190 && h < 265) c["blue"]++
            if (h >= 90 && h < 180) c["greenish"]++
            if (h >= 345 || h < 15) c["reddish"]++
        }
        END {
            print "total", n + 0
            for (k in c) print k, c[k]
        }'
}

# e2e_count SHOT RECT FAMILY: the number of the rectangle's pixels in one family.
e2e_count() {
    e2e_classes "$1" "$2" | awk -v f="$3" '$1 == f { n = $2 } END { print n + 0 }'
}

# e2e_percent SHOT RECT FAMILY: the same as a whole percentage of the rectangle.
e2e_percent() {
    e2e_classes "$1" "$2" |
        awk -v f="$3" '$1 == "total" { t = $2 } $1 == f { n = $2 } END { print t ? int(100 * n / t) : 0 }'
}

# e2e_dominant SHOT RECT FAMILY...: the family with the most pixels among those given.
e2e_dominant() {
    local shot=$1 rect=$2
    shift 2
    e2e_classes "$shot" "$rect" |
        awk -v list="$*" 'BEGIN { n = split(list, want, " "); for (i = 1; i <= n; i++) ok[want[i]] = 1 }
            ok[$1] && $2 > best { best = $2; name = $1 } END { print name ? name : "none" }'
}

# e2e_families SHOT RECT MIN FAMILY...: the families given that have at least MIN pixels.
e2e_families() {
    local shot=$1 rect=$2 min=$3
    shift 3
    e2e_classes "$shot" "$rect" |
        awk -v list="$*" -v min="$min" '{ n[$1] = $2 }
            END { k = split(list, want, " "); for (i = 1; i <= k; i++) if (n[want[i]] >= min) printf "%s ", want[i] }'
}

# e2e_until SECONDS COMMAND...: runs the command every half second until it succeeds; fails
# when the game has gone meanwhile. Returns non-zero if the time ran out.
e2e_until() {
    local end=$((SECONDS + $1))
    shift
    while :; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game is no longer running: $(tail -n 5 "$E2E_TMP/game.err")"
        if "$@"; then return 0; fi
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.5
    done
}

# Places that several scripts look at, in window pixels.
COLUMN_RECT=230x270+235+212     # the column of blocks seen from the start camera
BANNER_RECT=160x70+270+275      # the middle of the banner's caption, inside its frame under the wobble

# column_top SHOT: the highest window row of the column's front stacks with coloured blocks.
column_top() {
    convert "$E2E_TMP/$1.png" -crop 100x440+300+40 +repage -depth 8 txt:- |
        awk -F'[(),: ]+' 'NR > 1 {
            y = $2; r = $3; g = $4; b = $5
            mx = r; if (g > mx) mx = g; if (b > mx) mx = b
            mn = r; if (g < mn) mn = g; if (b < mn) mn = b
            d = mx - mn
            if (mx < 40 || d < 0.4 * mx) next
            if (mx == r) { h = 60 * (g - b) / d; if (h < 0) h += 360 }
            else if (mx == g) h = 60 * (b - r) / d + 120
            else h = 60 * (r - g) / d + 240
            if (h < 40 || h >= 352) next   # the orange plaster and the red floor tiles
            n[y]++
        }
        END { for (y = 0; y < 440; y++) if (n[y] >= 25) { print y + 40; exit } print -1 }'
}
