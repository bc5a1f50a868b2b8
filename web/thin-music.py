#!/usr/bin/env python3
"""Writes the music loops of the browser build at half rate in mono: the download is a quarter of the
desktop's, and a phone's speaker plays it alike. Usage: thin-music.py IN.wav OUT.wav"""
import audioop
import sys
import wave

with wave.open(sys.argv[1], "rb") as source:
    params = source.getparams()
    frames = source.readframes(params.nframes)
width = params.sampwidth
if params.nchannels == 2:
    frames = audioop.tomono(frames, width, 0.5, 0.5)
frames, _ = audioop.ratecv(frames, width, 1, params.framerate, params.framerate // 2, None)
with wave.open(sys.argv[2], "wb") as target:
    target.setnchannels(1)
    target.setsampwidth(width)
    target.setframerate(params.framerate // 2)
    target.writeframes(frames)
